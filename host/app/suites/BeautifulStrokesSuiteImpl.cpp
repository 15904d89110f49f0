#include "suites/BeautifulStrokesSuite.h"

#include "model/StrokeParameters.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

namespace keys = stroke_keys;

#define STROKES_FAULT(name) HOST_FAULT(kAIBeautifulStrokesSuite, name)

ModelHandles& Handles() { return App().Documents().Handles(); }

template <typename Value>
const Value* Entry(const Dictionary& dictionary, const char* key) {
  auto it = dictionary.entries.find(key);
  return it == dictionary.entries.end() ? nullptr : std::get_if<Value>(&it->second);
}

// The current document's symbol of that name; null for none.
AIPatternHandle SymbolNamed(const std::string* name) {
  Document* d = App().Documents().Current();
  if (name == nullptr || d == nullptr) return nullptr;
  for (Symbol* symbol : d->symbols)
    if (symbol->name == *name) return App().SymbolHandles().HandleOf(symbol);
  return nullptr;
}

AIErr GetParams(AIDictionaryRef strokeParameters, AIDictionaryRef* params) {
  STROKES_FAULT("GetParams");
  const Dictionary* d = Handles().dictionaries.Resolve(strokeParameters);
  if (d == nullptr) return kStaleHandleErr;
  if (params == nullptr) return kBadParameterErr;
  *params = nullptr;
  if (const auto* nested = Entry<std::shared_ptr<Dictionary>>(*d, keys::kBeautifulStrokes)) {
    ++(*nested)->references;
    *params = Handles().dictionaries.HandleOf(nested->get());
  }
  return kNoErr;
}

AIErr GetArrowheads(AIDictionaryRef params, AIPatternHandle* startSymbol, AIPatternHandle* endSymbol, AIReal* startScale,
                    AIReal* endScale, ai_int32* alignment, void*, void*) {
  STROKES_FAULT("GetArrowheads");
  const Dictionary* d = Handles().dictionaries.Resolve(params);
  if (d == nullptr) return kStaleHandleErr;
  if (startSymbol != nullptr) *startSymbol = SymbolNamed(Entry<std::string>(*d, keys::kArrowheadStart));
  if (endSymbol != nullptr) *endSymbol = SymbolNamed(Entry<std::string>(*d, keys::kArrowheadEnd));
  if (const double* scale = Entry<double>(*d, keys::kArrowheadStartScale); scale && startScale) *startScale = *scale;
  if (const double* scale = Entry<double>(*d, keys::kArrowheadEndScale); scale && endScale) *endScale = *scale;
  if (const int32_t* code = Entry<int32_t>(*d, keys::kArrowheadAlignment); code && alignment) *alignment = *code;
  return kNoErr;
}

AIBoolean GetDashAdjustment(AIDictionaryRef params) {
  if (App().Fault(kAIBeautifulStrokesSuite, "GetDashAdjustment") != kNoErr) return false;
  const Dictionary* d = Handles().dictionaries.Resolve(params);
  const bool* flag = d != nullptr ? Entry<bool>(*d, keys::kDashAdjustment) : nullptr;
  return flag != nullptr && *flag;
}

const AIBeautifulStrokesSuite kSuite = {GetParams, GetArrowheads, GetDashAdjustment};

}  // namespace

void PublishBeautifulStrokesSuite(SuiteRegistry& registry) {
  registry.Publish(kAIBeautifulStrokesSuite, kAIBeautifulStrokesSuiteVersion, &kSuite);
}

}  // namespace hostapp
