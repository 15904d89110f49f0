/*
 * Reads and writes arrowhead and dash settings kept as entries of a dictionary. That dictionary is
 * nested under one key of the stroke parameters: CreateParams puts it there, GetParams finds it,
 * and the other functions work on the handle these two give out. Arrowhead symbols are stored by
 * name and looked up again in the current document when read.
 */
#include "suites/BeautifulStrokesSuite.h"

#include <cfloat>
#include <memory>

#include "model/StrokeParameters.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

namespace keys = stroke_keys;

#define STROKES_FAULT(name) HOST_FAULT(kAIBeautifulStrokesSuite, name)

ModelHandles& Handles() { return App().Documents().Handles(); }

// Null means the key is missing or its value has another type, as get_if checks for exactly Value.
// Setters must therefore store the very type that is asked for here.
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

// Stroke parameters without the nested dictionary are not an error: the result is kNoErr with a
// null handle. Otherwise the count goes up for the caller before the handle is handed out.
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

// Missing entries are treated in two ways. A symbol output is set to null, while scales and
// alignment are not written, so callers should preset those. Any output pointer may be null; the
// last two arguments are ignored.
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

AIErr CreateParams(AIDictionaryRef strokeParameters, AIDictionaryRef* params) {
  STROKES_FAULT("CreateParams");
  Dictionary* d = Handles().dictionaries.Resolve(strokeParameters);
  if (d == nullptr) return kStaleHandleErr;
  if (params == nullptr) return kBadParameterErr;
  auto made = std::make_shared<Dictionary>();
  // Replaces any nested dictionary already there, so earlier settings are not carried over. The
  // entry shares ownership of the new one, which keeps it alive after the local pointer is gone.
  d->entries[keys::kBeautifulStrokes] = made;
  ++made->references;
  *params = Handles().dictionaries.HandleOf(made.get());
  return kNoErr;
}

// A symbol reference as its name: null keeps the entry, none removes it.
void SetArrowhead(Dictionary& d, const char* key, const AIPatternHandle* symbol) {
  if (symbol == nullptr) return;
  // A null handle and one that no longer resolves end the same way: the entry is erased, and
  // GetArrowheads then answers null.
  const Symbol* s = *symbol != nullptr ? App().SymbolHandles().Resolve(*symbol) : nullptr;
  if (s == nullptr) {
    d.entries.erase(key);
  } else {
    d.entries[key] = s->name;
  }
}

AIErr SetArrowheads(AIDictionaryRef params, const AIPatternHandle* startSymbol, const AIPatternHandle* endSymbol,
                    AIReal startScale, AIReal endScale, ai_int32 alignment) {
  STROKES_FAULT("SetArrowheads");
  Dictionary* d = Handles().dictionaries.Resolve(params);
  if (d == nullptr) return kStaleHandleErr;
  SetArrowhead(*d, keys::kArrowheadStart, startSymbol);
  SetArrowhead(*d, keys::kArrowheadEnd, endSymbol);
  // DBL_MAX means leave the stored scale alone. The cast fixes the stored type, as Entry<double>
  // would not find a value of another one.
  if (startScale != DBL_MAX) d->entries[keys::kArrowheadStartScale] = static_cast<double>(startScale);
  if (endScale != DBL_MAX) d->entries[keys::kArrowheadEndScale] = static_cast<double>(endScale);
  // An alignment outside this range keeps the stored one and is not reported as an error.
  if (alignment >= kArrowTipAtEnd && alignment <= kArrowTruncationPointAtEnd) {
    d->entries[keys::kArrowheadAlignment] = alignment;
  }
  return kNoErr;
}

AIErr SetDashAdjustment(AIDictionaryRef params, AIBoolean adjust) {
  STROKES_FAULT("SetDashAdjustment");
  Dictionary* d = Handles().dictionaries.Resolve(params);
  if (d == nullptr) return kStaleHandleErr;
  // The comparison yields a real bool, the type GetDashAdjustment looks for; without an entry of
  // that type it answers false.
  d->entries[keys::kDashAdjustment] = adjust != 0;
  return kNoErr;
}

const AIBeautifulStrokesSuite kSuite = {
    .GetParams = GetParams,
    .GetArrowheads = GetArrowheads,
    .GetDashAdjustment = GetDashAdjustment,
    .CreateParams = CreateParams,
    .SetArrowheads = SetArrowheads,
    .SetDashAdjustment = SetDashAdjustment,
};

}  // namespace

void PublishBeautifulStrokesSuite(SuiteRegistry& registry) {
  registry.Publish(kAIBeautifulStrokesSuite, kAIBeautifulStrokesSuiteVersion, &kSuite);
}

}  // namespace hostapp
