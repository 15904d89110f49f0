/*
 * Publishes a table of two calls: one answers whether the current document has live pattern art,
 * the other copies the name of a pattern, which is looked up as a symbol.
 */
#include "suites/PatternSuite.h"

#include "suites/SuiteSupport.h"
#include "suites/SymbolSupport.h"

namespace hostapp {
namespace {

AIBoolean GetPatternEditMode(AIArtHandle* patternArt, void** reserved) {
  // The function returns a boolean, not an error code, so a fault is answered as false.
  if (App().Fault(kAIPatternSuite, "GetPatternEditMode") != kNoErr) return false;
  Document* d = App().Documents().Current();
  if (d == nullptr || d->patternArt == nullptr || !d->patternArt->alive) return false;
  // Both outputs are optional, and neither is written when the answer is false.
  if (patternArt != nullptr) *patternArt = App().Documents().HandleOf(d->patternArt);
  if (reserved != nullptr) *reserved = nullptr;
  return true;
}

AIErr GetPatternName(AIPatternHandle pattern, AIUnicodeStringRef name) {
  HOST_FAULT(kAIPatternSuite, "GetPatternName");
  // The handle is checked before the string, so a stale pattern with a bad string reports
  // kStaleHandleErr.
  const Symbol* symbol = LiveSymbol(pattern);
  if (symbol == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, symbol->name);
  return kNoErr;
}

const AIPatternSuite kSuite = {
    .GetPatternEditMode = GetPatternEditMode,
    .GetPatternName = GetPatternName,
};

}  // namespace

void PublishPatternSuite(SuiteRegistry& registry) { registry.Publish(kAIPatternSuite, kAIPatternSuiteVersion, &kSuite); }

}  // namespace hostapp
