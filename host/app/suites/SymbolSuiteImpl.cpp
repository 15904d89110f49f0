#include "suites/SymbolSuite.h"

#include "suites/SuiteSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

AIErr CountSymbolPatterns(ai_int32* count, AIBoolean) {
  HOST_FAULT(kAISymbolSuite, "CountSymbolPatterns");
  if (count == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *count = static_cast<ai_int32>(d->symbols.size());
  return kNoErr;
}

AIErr GetNthSymbolPattern(ai_int32 index, AIPatternHandle* symbol, AIBoolean) {
  HOST_FAULT(kAISymbolSuite, "GetNthSymbolPattern");
  if (symbol == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (index < 0 || static_cast<size_t>(index) >= d->symbols.size()) return kNotFoundErr;
  *symbol = App().SymbolHandles().HandleOf(d->symbols[index].get());
  return kNoErr;
}

AIErr GetSymbolPatternName(AIPatternHandle symbol, AIUnicodeStringRef name) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolPatternName");
  Symbol* s = App().SymbolHandles().Resolve(symbol);
  if (s == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, s->name);
  return kNoErr;
}

const AISymbolSuite kSuite = {CountSymbolPatterns, GetNthSymbolPattern, GetSymbolPatternName};

}  // namespace

void PublishSymbolSuite(SuiteRegistry& registry) {
  registry.Publish(kAISymbolSuite, kAISymbolSuiteVersion, &kSuite);
}

}  // namespace hostapp
