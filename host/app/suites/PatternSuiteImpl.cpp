#include "suites/PatternSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIBoolean GetPatternEditMode(AIArtHandle* patternArt, void** reserved) {
  if (App().Fault(kAIPatternSuite, "GetPatternEditMode") != kNoErr) return false;
  Document* d = App().Documents().Current();
  if (d == nullptr || d->patternArt == nullptr || !d->patternArt->alive) return false;
  if (patternArt != nullptr) *patternArt = App().Documents().HandleOf(d->patternArt);
  if (reserved != nullptr) *reserved = nullptr;
  return true;
}

const AIPatternSuite kSuite = {GetPatternEditMode};

}  // namespace

void PublishPatternSuite(SuiteRegistry& registry) { registry.Publish(kAIPatternSuite, kAIPatternSuiteVersion, &kSuite); }

}  // namespace hostapp
