#include "suites/SymbolSuite.h"

#include <algorithm>
#include <set>

#include "model/ArtTree.h"
#include "suites/SuiteSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

// A symbol lives while an open document lists it (an undo may list it again).
Document* DocumentOfSymbol(const Symbol* symbol) {
  if (symbol == nullptr) return nullptr;
  for (size_t i = 0; i < App().Documents().Count(); ++i) {
    if (Document* d = App().Documents().At(i); d->HoldsSymbol(symbol)) return d;
  }
  Document* library = nullptr;
  App().Paint().styleLibraries.ForEach([&](Document& d) {
    if (library == nullptr && d.HoldsSymbol(symbol)) library = &d;
  });
  return library;
}

Symbol* LiveSymbol(AIPatternHandle handle) {
  Symbol* symbol = App().SymbolHandles().Resolve(handle);
  return DocumentOfSymbol(symbol) != nullptr ? symbol : nullptr;
}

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
  *symbol = App().SymbolHandles().HandleOf(d->symbols[index]);
  return kNoErr;
}

AIErr GetSymbolPatternName(AIPatternHandle symbol, AIUnicodeStringRef name) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolPatternName");
  Symbol* s = LiveSymbol(symbol);
  if (s == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, s->name);
  return kNoErr;
}

AIErr GetUsedPatterns(AIArtHandle art, ai_int16, ai_int32, ai_int32, AIPatternHandle*** symbols, ai_int32* count,
                      void*) {
  HOST_FAULT(kAISymbolSuite, "GetUsedPatterns");
  if (symbols == nullptr || count == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  Art* top = d->root.get();
  if (art != nullptr) {
    top = App().Documents().LiveArt(art);
    if (top == nullptr) return kStaleHandleErr;
  }
  std::set<std::string> used;
  WalkSubtree(*top, [&](Art& a) {
    if (const SymbolData* data = a.As<SymbolData>(); data != nullptr && a.type == kSymbolArt) used.insert(data->symbol);
  });
  std::vector<AIArtHandle> handles;  // the block holds opaque handles of any kind
  for (const auto& symbol : d->symbols) {
    if (used.count(symbol->name) > 0) {
      handles.push_back(reinterpret_cast<AIArtHandle>(App().SymbolHandles().HandleOf(symbol)));
    }
  }
  *count = static_cast<ai_int32>(handles.size());
  *symbols = handles.empty() ? nullptr
                             : reinterpret_cast<AIPatternHandle**>(App().NewArtHandleBlock(std::move(handles)));
  return kNoErr;
}

AIErr DeleteSymbolPattern(AIPatternHandle symbol) {
  HOST_FAULT(kAISymbolSuite, "DeleteSymbolPattern");
  Symbol* s = App().SymbolHandles().Resolve(symbol);
  Document* d = DocumentOfSymbol(s);
  if (d == nullptr) return kStaleHandleErr;
  d->EditContent();
  d->symbols.erase(std::find(d->symbols.begin(), d->symbols.end(), s));
  return kNoErr;
}

Symbol* SymbolNamed(const Document& d, const std::string& name) {
  for (Symbol* symbol : d.symbols) {
    if (symbol->name == name) return symbol;
  }
  return nullptr;
}

AIErr FindByName(AIUnicodeStringRef name, AIPatternHandle* symbol, const Document& d) {
  HostString* text = App().Strings().Resolve(name);
  if (text == nullptr || symbol == nullptr) return kBadParameterErr;
  Symbol* found = SymbolNamed(d, HostStringBytes(*text));
  if (found == nullptr) return kNotFoundErr;
  *symbol = App().SymbolHandles().HandleOf(found);
  return kNoErr;
}

AIErr GetSymbolPatternByName(AIUnicodeStringRef name, AIPatternHandle* symbol) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolPatternByName");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  return FindByName(name, symbol, *d);
}

AIErr GetSymbolByNameFromDocument(AIUnicodeStringRef name, AIPatternHandle* symbol, AIDocumentHandle document) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolByNameFromDocument");
  Document* d = App().DocumentHandles().Resolve(document);
  if (d == nullptr || (!App().Documents().Contains(d) && !App().Paint().styleLibraries.Holds(d))) {
    return kStaleHandleErr;
  }
  return FindByName(name, symbol, *d);
}

AIErr RetargetForCurrentDocument(AIPatternHandle symbol, AIPatternHandle* retargeted) {
  HOST_FAULT(kAISymbolSuite, "RetargetForCurrentDocument");
  if (retargeted == nullptr) return kBadParameterErr;
  Symbol* source = LiveSymbol(symbol);
  if (source == nullptr) return kStaleHandleErr;
  Document* current = App().Documents().Current();
  if (current == nullptr) return kNoDocumentErr;
  Symbol* target = current->HoldsSymbol(source) ? source : SymbolNamed(*current, source->name);
  if (target == nullptr) {
    target = &current->AddSymbol(source->name);
    target->definition = source->definition;  // detached art never changes, so it is shared
  }
  *retargeted = App().SymbolHandles().HandleOf(target);
  return kNoErr;
}

const AISymbolSuite kSuite = {CountSymbolPatterns,    GetNthSymbolPattern,         GetSymbolPatternName,
                              GetUsedPatterns,        DeleteSymbolPattern,         GetSymbolPatternByName,
                              GetSymbolByNameFromDocument, RetargetForCurrentDocument};

}  // namespace

void PublishSymbolSuite(SuiteRegistry& registry) {
  registry.Publish(kAISymbolSuite, kAISymbolSuiteVersion, &kSuite);
}

}  // namespace hostapp
