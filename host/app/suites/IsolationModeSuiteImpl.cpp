/*
 * Reports whether the current document is isolated on a pattern or on a piece of art, and which
 * art that is. Both functions rely on KindOf, so their answers agree.
 */
#include "suites/IsolationModeSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// A document can still point at art that is no longer alive, so a set pointer alone doesn't mean
// isolation.
bool Active(const Art* art) { return art != nullptr && art->alive; }

ai_int32 KindOf(const Document* d) {
  if (d == nullptr) return kAINotIsolated;
  // The pattern is tested first and wins if both are active.
  if (Active(d->patternArt)) return kAIIsolatedPattern;
  return Active(d->isolatedArt) ? kAIIsolatedArt : kAINotIsolated;
}

ai_int32 GetIsolationModeKind() {
  if (App().Fault(kAIIsolationModeSuite, "GetIsolationModeKind") != kNoErr) return kAINotIsolated;
  return KindOf(App().Documents().Current());
}

// Having no isolated art is not an error: the handle is set to null and the call succeeds, also
// when a pattern is isolated.
AIErr GetIsolatedArt(AIArtHandle* art) {
  HOST_FAULT(kAIIsolationModeSuite, "GetIsolatedArt");
  if (art == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *art = KindOf(d) == kAIIsolatedArt ? App().Documents().HandleOf(d->isolatedArt) : nullptr;
  return kNoErr;
}

const AIIsolationModeSuite kSuite = {
    .GetIsolationModeKind = GetIsolationModeKind,
    .GetIsolatedArt = GetIsolatedArt,
};

}  // namespace

void PublishIsolationModeSuite(SuiteRegistry& registry) {
  registry.Publish(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, &kSuite);
}

}  // namespace hostapp
