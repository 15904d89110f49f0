#include "suites/MatchingArtSuite.h"

#include "model/ArtMatching.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

bool ReadSpecs(const AIMatchingArtSpec* specs, ai_int16 numSpecs, std::vector<MatchSpec>& out) {
  if (specs == nullptr || numSpecs <= 0) return false;
  for (ai_int16 i = 0; i < numSpecs; ++i) {
    out.push_back(MatchSpec{static_cast<AIArtType>(specs[i].type), specs[i].whichAttr, specs[i].attr});
  }
  return true;
}

// A memory block of handles, or null for no matches.
void HandOut(const std::vector<Art*>& art, AIArtHandle*** matches, ai_int32* numMatches) {
  // The art of a large document have left the cache since the query
  // walked them: each one's handle number is fetched a few art ahead.
  constexpr size_t kFetchAhead = 8;
  std::vector<AIArtHandle> handles;
  handles.reserve(art.size());
  for (size_t i = 0; i < art.size(); ++i) {
    if (i + kFetchAhead < art.size()) __builtin_prefetch(&art[i + kFetchAhead]->handleId);
    handles.push_back(App().Documents().HandleOf(art[i]));
  }
  *numMatches = static_cast<ai_int32>(handles.size());
  *matches = handles.empty() ? nullptr : App().NewArtHandleBlock(std::move(handles));
}

AIErr GetMatchingArt(const AIMatchingArtSpec* specs, ai_int16 numSpecs, AIArtHandle*** matches, ai_int32* numMatches) {
  HOST_FAULT(kAIMatchingArtSuite, "GetMatchingArt");
  std::vector<MatchSpec> wanted;
  if (matches == nullptr || numMatches == nullptr || !ReadSpecs(specs, numSpecs, wanted)) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  HandOut(MatchDocument(*d, wanted), matches, numMatches);
  return kNoErr;
}

AIErr GetMatchingArtFromArt(AIArtHandle art, const AIMatchingArtSpec* specs, ai_int16 numSpecs,
                            AIArtHandle*** matches, ai_int32* numMatches) {
  HOST_FAULT(kAIMatchingArtSuite, "GetMatchingArtFromArt");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  std::vector<MatchSpec> wanted;
  if (matches == nullptr || numMatches == nullptr || !ReadSpecs(specs, numSpecs, wanted)) return kBadParameterErr;
  HandOut(MatchSubtree(*a, wanted), matches, numMatches);
  return kNoErr;
}

AIErr DeselectAll() {
  HOST_FAULT(kAIMatchingArtSuite, "DeselectAll");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (d->DeselectAll()) App().MarkSelectionChanged();
  return kNoErr;
}

const AIMatchingArtSuite kSuite = {
    .GetMatchingArt = GetMatchingArt,
    .GetMatchingArtFromArt = GetMatchingArtFromArt,
    .DeselectAll = DeselectAll,
};

}  // namespace

void PublishMatchingArtSuite(SuiteRegistry& registry) {
  registry.Publish(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kSuite);
}

}  // namespace hostapp
