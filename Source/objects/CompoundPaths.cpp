// "makeCompoundPath", "releaseCompoundPath" and "compoundPath".
#include "objects/CompoundPaths.h"

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtTree.h"
#include "objects/FrontDoor.h"
#include "objects/ResultTags.h"
#include "paint/ArtStyleParsing.h"
#include "tags/TagSearch.h"
#include "text/TextOutlines.h"

namespace {

// Text is allowed because it is outlined before the join.
constexpr std::initializer_list<ai_int16> kCompoundableTypes = {kGroupArt, kPathArt, kCompoundPathArt, kTextFrameArt};

}  // namespace

AIArtHandle MakeCompoundPathFromArt(ArtList art) {
  art = NormalizeArtList(std::move(art));
  if (art.empty()) return nullptr;
  // All members are tested before anything is outlined, so an unsuitable type leaves the art
  // untouched.
  for (AIArtHandle member : art) {
    if (!ArtTreeHasOnlyTypes(member, kCompoundableTypes)) return nullptr;
  }
  art = OutlineTextOfArtList(art);
  // Null entries go, so that the front and back used below are real art.
  std::erase(art, nullptr);
  if (art.empty()) return nullptr;
  const ArtList tree = GetArtTree(art.back());
  if (tree.empty()) return nullptr;

  // The appearance of the last art of the tree goes to the compound path.
  return JoinIntoCompoundPath(art, tree.back());
}

// The appearance is parsed before the new path exists and the members move into it. The even-odd
// rule is written last, since applying the whole appearance afterwards could replace it.
AIArtHandle JoinIntoCompoundPath(const ArtList& members, AIArtHandle paintedAs) {
  if (members.empty()) return nullptr;
  // The appearance goes whole (effects and all paint fields), through a
  // parser.
  AIArtStyleHandle appearance = nullptr;
  OwnedStyleParser parser;
  if (!parser || sAIArtStyle->GetArtStyle(paintedAs, &appearance) != kNoErr || appearance == nullptr ||
      sAIArtStyleParser->ParseStyle(parser.get(), appearance) != kNoErr) {
    return nullptr;
  }
  AIArtHandle compound = nullptr;
  if (sAIArt->NewArt(kCompoundPathArt, kPlaceAbove, members.front(), &compound) != kNoErr || compound == nullptr) {
    return nullptr;
  }
  // With a list running top to bottom, adding at the bottom keeps the stacking.
  for (AIArtHandle member : members) sAIArt->ReorderArt(member, kPlaceInsideOnBottom, compound);
  if (!SetArtStyleFromParser(parser.get(), compound) || parser.Dispose() != kNoErr) return nullptr;
  AIPathStyle style;
  if (sAIPathStyle->GetPathStyle(compound, &style) != kNoErr) return nullptr;
  // Under the even-odd rule an area covered by two members is a hole and one covered by three is
  // filled. The other style fields go back as they were read.
  style.evenodd = true;
  if (sAIPathStyle->SetPathStyle(compound, &style) != kNoErr) return nullptr;
  return compound;
}

std::string TeskUtilsPlugin::MakeCompoundPath(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const ResultTags resultTags = ReadResultTags(request);
  json reply = NewReply("makeCompoundPath", request);
  reply["tagSearch"] = tagSearch;

  // An empty search string isn't passed to the search and counts as nothing found.
  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
  } else if (AIArtHandle compound = MakeCompoundPathFromArt(found)) {
    AddResultTags(compound, resultTags);
  } else {
    reply["error"] = "Can't make a compound path";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::CompoundPath(std::string payload) {
  const json request = ParsePayload(payload);
  std::string mode = "make";
  ReadField(request, "mode", &mode);
  // At most one of the two commands runs, and it gets the whole payload, not the parsed request. A
  // mode other than "make" or "release" runs neither and leaves both strings empty.
  const std::string make = mode == "make" ? MakeCompoundPath(payload) : std::string{};
  const std::string release = mode == "release" ? ReleaseCompoundPath(payload) : std::string{};
  return FrontDoorReply("compoundPath", payload, mode, make, release);
}
