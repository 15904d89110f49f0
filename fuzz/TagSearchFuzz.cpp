// Any bytes as a tag search on a small document: tokenizing, the syntax
// check and the evaluation must end, crash-free, with a sound result, and
// applying "|" and "&" chains as they come must give what the right
// grouping gives.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Application.h"
#include "common/ArtId.h"
#include "model/Document.h"
#include "sdk/SuiteList.h"
#include "tags/AnPlusB.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagSearchValidation.h"
#include "tags/TagStorage.h"
#include "tags/TagText.h"

namespace {

hostapp::Application* gApp = nullptr;
size_t gArtCount = 0;

// Each text serves as both the tag's name and its value, so a search by either can hit the same
// art.
void Tag(hostapp::Art& art, std::initializer_list<const char*> texts) {
  for (const char* text : texts) art.tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
}

// Two layers, a sublayer, nested groups, siblings for the nth selectors,
// an envelope and art without a UUID.
void BuildDocument(hostapp::Document& doc) {
  using hostapp::AtBack;
  hostapp::Art& l1 = *doc.CurrentLayerGroup();
  hostapp::Art& g = doc.NewArt(kGroupArt, AtBack(l1));
  Tag(g, {"g", "a", "row"});
  // Paths 0, 2 and 4 get "b", paths 1 and 3 get "a", so position and tag select different subsets
  // of the same siblings.
  for (int i = 0; i < 5; ++i) Tag(doc.NewArt(kPathArt, AtBack(g)), {i % 2 ? "a" : "b", "item", "prefix"});
  hostapp::Art& h = doc.NewArt(kGroupArt, AtBack(g));
  Tag(h, {"h", "a"});
  Tag(doc.NewArt(kPathArt, AtBack(h)), {"c", "b"});
  Tag(doc.NewArt(kTextFrameArt, AtBack(h)), {"d", "pre"});
  Tag(doc.NewArt(kPathArt, AtBack(l1)), {"f", "a"});
  hostapp::Art& envelope = doc.NewArt(kPluginArt, AtBack(l1));
  envelope.data = hostapp::PluginData{true};
  Tag(doc.NewArt(kPathArt, AtBack(envelope)), {"inside", "é"});
  hostapp::Layer& l2 = doc.NewLayer(AtBack(*doc.root), "L2");
  Tag(doc.NewArt(kPathArt, AtBack(*l2.group)), {"q", "b"});
  hostapp::Layer& sub = doc.NewLayer(AtBack(*l2.group), "Sub");
  Tag(doc.NewArt(kPathArt, AtBack(*sub.group)), {"s", "a"});
  // This art and the next have no UUID and share the tag "n", so one search can find both and
  // CheckArtList meets art without ids of their own.
  Tag(doc.NewArt(kPathArt, AtBack(*sub.group), hostapp::UuidChoice::None), {"n"});
  Tag(doc.NewArt(kPathArt, AtBack(*sub.group), hostapp::UuidChoice::None), {"n", "m"});
}

void Fail(const char* condition, int line) {
  std::fprintf(stderr, "tag search check failed at line %d: %s\n", line, condition);
  std::abort();
}

// Both branches are void expressions, so a check can stand as the unbraced body of a loop or an
// if.
#define CHECK(condition) ((condition) ? void() : Fail(#condition, __LINE__))

void CheckArtList(const ArtList& art) {
  CHECK(art.size() <= gArtCount);
  // Ascending art ids; art sharing an id (no UUID, or colliding ones) stay distinct.
  for (size_t i = 1; i < art.size(); ++i) {
    CHECK(GetArtId(art[i - 1]) <= GetArtId(art[i]));
    CHECK(art[i - 1] != art[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Kept for the life of the process, since every input searches the same document. Constructing
  // it also makes it the current application, which the suites' functions need.
  gApp = new hostapp::Application();
  sSPBasic = gApp->Suites().BasicSuite();
  if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  BuildDocument(gApp->Documents().New("fuzz"));
  // Counted once after building; it stays a valid upper bound only while no input adds art.
  gArtCount = GetAllArt(false).size();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string search(reinterpret_cast<const char*>(data), size);

  int32_t A = 0, B = 0;
  // The result is ignored: the call is here only to show that the parser ends on any text.
  ParseAnPlusB(Utf8ToUtf32(search), A, B);

  const TokenList tokens = CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
  for (const auto& token : tokens) CHECK(!token.empty());
  const bool valid = ValidateTokens(tokens);

  ArtList found;
  const bool accepted = TryFindArtByTagSearch(search, found);
  // Holds in one direction only: an accepted search must be valid and not empty, but a valid one
  // may still be refused.
  CHECK(!accepted || (valid && !tokens.empty()));
  CheckArtList(found);
  if (!accepted) CHECK(found.empty());

  if (valid && !tokens.empty()) {
    SearchIndex index;
    index.Build();
    // The same tokens are evaluated twice, differing only in the last flag; both runs must agree
    // on whether they resolved and on the nodes.
    const Evaluation eager = EvaluateTokens(tokens, index, kSearchLimits, false);
    const Evaluation strict = EvaluateTokens(tokens, index, kSearchLimits, true);
    CHECK(eager.result.resolved == strict.result.resolved);
    CHECK(eager.result.nodes.get() == strict.result.nodes.get());
    // Sorted with no equal neighbours means strictly ascending, so the nodes form a set without
    // duplicates.
    CHECK(std::is_sorted(eager.result.nodes.begin(), eager.result.nodes.end()));
    CHECK(std::adjacent_find(eager.result.nodes.begin(), eager.result.nodes.end()) == eager.result.nodes.end());
    // Ties the evaluation by hand to the public search: the same nodes, turned into art, must give
    // the same list in the same order.
    if (accepted) CHECK(TokenSetToArtList(eager.result, index) == found);
  }
  return 0;
}
