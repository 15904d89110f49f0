/*
 * Lets plug-ins list, find, create, rename, delete and place symbols. A symbol handle is trusted
 * only while some open document or style library still lists the symbol, which DocumentOfSymbol
 * decides for most calls here. Instances refer to their symbol by name and not by pointer, so
 * names must stay unique within a document, a rename must rewrite the instances, and no name may
 * let a symbol contain itself. New symbols get a detached copy of the art, or share another
 * symbol's definition when brought over from another document.
 */
#include "suites/SymbolSuite.h"

#include <algorithm>
#include <set>

#include "model/ArtBounds.h"
#include "model/ArtCopy.h"
#include "model/ArtTransform.h"
#include "model/ArtTree.h"
#include "model/ContentReferences.h"
#include "model/StrokeParameters.h"
#include "suites/SuiteSupport.h"
#include "suites/SymbolSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

// A symbol lives while an open document lists it (an undo may list it again).
Document* DocumentOfSymbol(const Symbol* symbol) {
  if (symbol == nullptr) return nullptr;
  // Open documents are asked first; the style libraries come into play only when none of them
  // holds the symbol.
  for (size_t i = 0; i < App().Documents().Count(); ++i) {
    if (Document* d = App().Documents().At(i); d->HoldsSymbol(symbol)) return d;
  }
  Document* library = nullptr;
  App().Paint().styleLibraries.ForEach([&](Document& d) {
    // ForEach visits every library, so the null test keeps the first match.
    if (library == nullptr && d.HoldsSymbol(symbol)) library = &d;
  });
  return library;
}

}  // namespace

// A handle can still resolve after its symbol was deleted, because deletion only takes the symbol
// off its document's list. Being listed is therefore what makes it live.
Symbol* LiveSymbol(AIPatternHandle handle) {
  Symbol* symbol = App().SymbolHandles().Resolve(handle);
  return DocumentOfSymbol(symbol) != nullptr ? symbol : nullptr;
}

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
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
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

// Works in two passes: the names in use under the art are gathered into a set, then the current
// document's symbols are filtered by it. The result is thus in document order with each symbol
// once, however many instances there are. When nothing is used, the block is null and the count 0.
AIErr GetUsedPatterns(AIArtHandle art, ai_int16, ai_int32, ai_int32, AIPatternHandle*** symbols, ai_int32* count,
                      void*) {
  HOST_FAULT(kAISymbolSuite, "GetUsedPatterns");
  if (symbols == nullptr || count == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // A null art handle means the whole document.
  Art* top = d->root.get();
  if (art != nullptr) {
    top = App().Documents().LiveArt(art);
    if (top == nullptr) return kStaleHandleErr;
  }
  std::set<std::string> used;
  WalkSubtree(*top, [&](Art& a) {
    if (const SymbolData* data = a.As<SymbolData>(); data != nullptr && a.type == kSymbolArt) used.insert(data->symbol);
    // A symbol can also be in use as an arrowhead of a stroke, with no instance of it in the tree.
    if (a.style != nullptr) CollectArrowheads(*a.style, used);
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
  // The unchecked symbol goes straight in, since DocumentOfSymbol answers null for a null symbol
  // as well as for one no longer listed; both come back as stale.
  Document* d = DocumentOfSymbol(s);
  if (d == nullptr) return kStaleHandleErr;
  d->EditContent();
  // Only the pointer leaves the list; the symbol object isn't destroyed here, so an undo can list
  // it again. The erase needs find to succeed, which rests on d having just been found to hold s.
  d->symbols.erase(std::find(d->symbols.begin(), d->symbols.end(), s));
  return kNoErr;
}

Symbol* SymbolNamed(const Document& d, const std::string& name) {
  for (Symbol* symbol : d.symbols) {
    if (symbol->name == name) return symbol;
  }
  return nullptr;
}

// Shared by the lookups in the current and in a given document; the caller has already checked the
// document and the fault.
AIErr FindByName(AIUnicodeStringRef name, AIPatternHandle* symbol, const Document& d) {
  HostString* text = App().Strings().Resolve(name);
  if (text == nullptr || symbol == nullptr) return kBadParameterErr;
  Symbol* found = SymbolNamed(d, HostStringBytes(*text));
  if (found == nullptr) return kNotFoundErr;
  *symbol = App().SymbolHandles().HandleOf(found);
  return kNoErr;
}

// A name no symbol has and no definition (the new one's included) holds an
// instance of, so that the new symbol can't come to show itself.
std::string FreeSymbolName(const Document& d, const Art& definition) {
  // Names that instances inside definitions refer to, whether or not a symbol of that name is
  // still listed. Taking such a name would bind those instances to the new symbol.
  std::set<std::string> instanced;
  auto collect = [&](const Art& top) {
    WalkSubtree(top, [&](const Art& a) {
      if (const auto* instance = a.As<SymbolData>()) instanced.insert(instance->symbol);
    });
  };
  collect(definition);
  for (const Symbol* s : d.symbols) {
    if (s->definition) collect(*s->definition);
  }
  auto taken = [&](const std::string& name) {
    return instanced.contains(name) ||
           std::any_of(d.symbols.begin(), d.symbols.end(), [&](const Symbol* s) { return s->name == name; });
  };
  std::string name = "New Symbol";
  // The first try has no number. If "New Symbol" is taken by a symbol and "New Symbol 1" by an
  // instance in a definition, the result is "New Symbol 2".
  for (int n = 1; taken(name); ++n) name = "New Symbol " + std::to_string(n);
  return name;
}

// Makes a symbol from a copy of the art, in the document the art belongs to, which need not be the
// current one. The art itself stays as it is and isn't replaced by an instance.
AIErr NewSymbolPatternFromArt(AIArtHandle art, ai_int16 registration, AIBoolean, AIBoolean, AIPatternHandle* symbol) {
  HOST_FAULT(kAISymbolSuite, "NewSymbolPatternFromArt");
  if (symbol == nullptr) return kBadParameterErr;
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (a->IsLayerGroup()) return kBadParameterErr;
  Document& d = *a->document;
  std::unique_ptr<Art> definition = DetachedCopy(*a);
  // The definition's origin is the registration point of the art.
  if (std::optional<AIRealRect> bounds = ArtBounds(*a, nullptr)) {
    // Only the value 5 selects the centre; any other uses the left and top edges. With left 100,
    // right 300, top 400 and bottom 200, the centre is (200, 300) and the copy moves by (-200,
    // -300). Art without bounds isn't moved.
    const bool centre = registration == 5;
    const double x = centre ? (bounds->left + bounds->right) / 2 : bounds->left;
    const double y = centre ? (bounds->top + bounds->bottom) / 2 : bounds->top;
    TransformArt(*definition, {1, 0, 0, 1, static_cast<AIReal>(-x), static_cast<AIReal>(-y)}, {});
  }
  // The name is chosen while the definition is still held here, because FreeSymbolName reads the
  // instances inside it; the move comes afterwards.
  Symbol& made = d.AddSymbol(FreeSymbolName(d, *definition));
  made.definition = std::move(definition);
  *symbol = App().SymbolHandles().HandleOf(&made);
  return kNoErr;
}

AIErr SetSymbolPatternName(AIPatternHandle symbol, AIUnicodeStringRef name) {
  HOST_FAULT(kAISymbolSuite, "SetSymbolPatternName");
  Symbol* s = LiveSymbol(symbol);
  if (s == nullptr) return kStaleHandleErr;
  if (App().Strings().Resolve(name) == nullptr) return kBadParameterErr;
  const std::string text = App().StringBytes(name);
  Document* d = DocumentOfSymbol(s);
  // Keeping its own name is allowed, as the symbol is left out of the comparison; an empty name or
  // one of another symbol in the document is refused.
  if (text.empty() || std::any_of(d->symbols.begin(), d->symbols.end(),
                                  [&](const Symbol* other) { return other != s && other->name == text; })) {
    return kBadParameterErr;
  }
  // A name that makes a symbol show itself is refused.
  const std::string old = s->name;
  // The new name is put in place only for the test, as SelfReferringSymbol looks at the document
  // as it stands. A symbol "A" whose definition holds an instance named "B" would show itself once
  // renamed to "B".
  s->name = text;
  const bool loops = SelfReferringSymbol(*d).has_value();
  // Must be restored before the walk below, which finds the instances by the old name.
  s->name = old;
  if (loops) return kBadParameterErr;
  // Instances name their symbol: they follow the rename.
  WalkSubtree(*d->root, [&](Art& instance) {
    if (auto* data = instance.As<SymbolData>(); data != nullptr && data->symbol == s->name) {
      d->Edit(instance);
      data->symbol = text;
    }
  });
  // The final change comes last, since the walk compares against s->name until it ends.
  s->name = text;
  return kNoErr;
}

AIErr GetSymbolByName(AIUnicodeStringRef name, AIPatternHandle* symbol) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolByName");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  return FindByName(name, symbol, *d);
}

// Places an instance so that the middle of the symbol's definition falls on the middle of the
// active artboard. Without artboards the instance keeps its default matrix.
AIErr NewInstanceCenteredOnArtboard(AIPatternHandle symbol, ai_int16 paintOrder, AIArtHandle prep,
                                    AIArtHandle* instance) {
  HOST_FAULT(kAISymbolSuite, "NewInstanceCenteredOnArtboard");
  if (instance == nullptr) return kBadParameterErr;
  Symbol* s = LiveSymbol(symbol);
  if (s == nullptr) return kStaleHandleErr;
  if (!s->definition) return kBadParameterErr;
  Document& d = *DocumentOfSymbol(s);
  Art* reference = nullptr;
  if (prep != nullptr) {
    reference = App().Documents().LiveArt(prep);
    if (reference == nullptr) return kStaleHandleErr;
  }
  Place place;
  const Placing placing{kSymbolArt, false, nullptr};
  // Without a reference art, only above all and below all have a meaning of their own; any other
  // paint order falls back to the usual insertion place.
  const PlaceError error = reference == nullptr && paintOrder != kPlaceAboveAll && paintOrder != kPlaceBelowAll
                               ? InsertionPlace(d, placing, place)
                               : ResolvePlace(d, paintOrder, reference, placing, place);
  if (AIErr e = PlaceErrorCode(error)) return e;
  Art& art = d.NewArt(kSymbolArt, place);
  auto& data = *art.As<SymbolData>();
  data.symbol = s->name;
  if (!d.artboards.empty()) {
    // The clamp keeps the index in range when the active artboard is past the end, and the size
    // can't be 0 here. For a board from 0 to 600 and a definition centred at 50, tx is 300 - 50 =
    // 250.
    const AIRealRect& board = d.artboards[std::min(d.activeArtboard, d.artboards.size() - 1)].bounds;
    const std::optional<AIRealRect> b = ArtBounds(*s->definition, nullptr);
    const double cx = b ? (b->left + b->right) / 2 : 0, cy = b ? (b->top + b->bottom) / 2 : 0;
    data.matrix.tx = static_cast<AIReal>((board.left + board.right) / 2 - cx);
    data.matrix.ty = static_cast<AIReal>((board.top + board.bottom) / 2 - cy);
  }
  *instance = App().Documents().HandleOf(&art);
  return kNoErr;
}

AIErr GetSymbolByNameFromDocument(AIUnicodeStringRef name, AIPatternHandle* symbol, AIDocumentHandle document) {
  HOST_FAULT(kAISymbolSuite, "GetSymbolByNameFromDocument");
  Document* d = App().DocumentHandles().Resolve(document);
  // Style libraries are accepted besides open documents, so a symbol can be found in a library and
  // then passed to RetargetForCurrentDocument.
  if (d == nullptr || (!App().Documents().Contains(d) && !App().Paint().styleLibraries.Holds(d))) {
    return kStaleHandleErr;
  }
  return FindByName(name, symbol, *d);
}

// Gives the current document's counterpart of a symbol: the symbol itself if the document holds
// it, otherwise one of the same name, otherwise a new one. A match by name is taken as it is,
// without comparing definitions, and calling again finds the symbol added the first time.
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

// The functions in this table must match the member order of AISymbolSuite, as designated
// initializers in C++ follow declaration order.
const AISymbolSuite kSuite = {
    .CountSymbolPatterns = CountSymbolPatterns,
    .GetNthSymbolPattern = GetNthSymbolPattern,
    .GetSymbolPatternName = GetSymbolPatternName,
    .GetUsedPatterns = GetUsedPatterns,
    .DeleteSymbolPattern = DeleteSymbolPattern,
    .NewSymbolPatternFromArt = NewSymbolPatternFromArt,
    .SetSymbolPatternName = SetSymbolPatternName,
    .GetSymbolByName = GetSymbolByName,
    .NewInstanceCenteredOnArtboard = NewInstanceCenteredOnArtboard,
    .GetSymbolByNameFromDocument = GetSymbolByNameFromDocument,
    .RetargetForCurrentDocument = RetargetForCurrentDocument,
};

}  // namespace

void PublishSymbolSuite(SuiteRegistry& registry) {
  registry.Publish(kAISymbolSuite, kAISymbolSuiteVersion, &kSuite);
}

}  // namespace hostapp
