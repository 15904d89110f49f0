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
void HandOut(std::vector<AIArtHandle> handles, AIArtHandle*** matches, ai_int32* numMatches) {
  *numMatches = static_cast<ai_int32>(handles.size());
  *matches = handles.empty() ? nullptr : App().NewArtHandleBlock(std::move(handles));
}

void HandOut(const std::vector<Art*>& art, AIArtHandle*** matches, ai_int32* numMatches) {
  std::vector<AIArtHandle> handles;
  handles.reserve(art.size());
  for (Art* a : art) handles.push_back(App().Documents().HandleOf(a));
  HandOut(std::move(handles), matches, numMatches);
}

AIErr GetMatchingArt(const AIMatchingArtSpec* specs, ai_int16 numSpecs, AIArtHandle*** matches, ai_int32* numMatches) {
  HOST_FAULT(kAIMatchingArtSuite, "GetMatchingArt");
  std::vector<MatchSpec> wanted;
  if (matches == nullptr || numMatches == nullptr || !ReadSpecs(specs, numSpecs, wanted)) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // Each art's handle is taken as the walk reaches it, while the art is
  // still in the cache.
  std::vector<AIArtHandle> handles;
  // A query any art matches lists at most every art there is: the list is
  // made that large at once, not grown and copied a dozen times.
  if (matching::MatchesEverything(wanted)) handles.reserve(Art::LiveCount());
  VisitDocumentMatches(*d, wanted, [&](Art& a) { handles.push_back(App().Documents().HandleOf(&a)); });
  HandOut(std::move(handles), matches, numMatches);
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
