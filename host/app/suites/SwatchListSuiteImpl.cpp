/*
 * Gives plug-ins reading and editing access to the swatches of a document through opaque list and
 * swatch handles. Each call resolves its handles afresh into a place (document, list and, for a
 * swatch, the swatch itself), so no pointer is kept between calls. Edits first check their
 * handles, then call EditPaint on the owning document, and only then change the list or swatch.
 * Functions that return an AIErr report what went wrong, while those that return a value fall back
 * to null, 0 or -1.
 */
#include "suites/SwatchListSuite.h"

#include "color/HostColors.h"
#include "color/PaintLookup.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Fits only functions that return AIErr, because the macro returns the fault code itself.
#define SWATCH_FAULT(name) HOST_FAULT(kAISwatchListSuite, name)
// Functions that answer a value answer null or 0 under an injected fault.
#define SWATCH_FAULT_VALUE(name, value)                                 \
  do {                                                                  \
    if (App().Fault(kAISwatchListSuite, name) != kNoErr) return value; \
  } while (false)

AISwatchRef HandleOf(Swatch* swatch) { return App().Paint().swatches.HandleOf(swatch); }

// A list that can't be resolved counts as 0, so the caller can't tell it from an empty one.
ai_int32 CountSwatches(AISwatchListRef list) {
  SWATCH_FAULT_VALUE("CountSwatches", 0);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  return place.list == nullptr ? 0 : static_cast<ai_int32>(place.list->swatches.size());
}

AISwatchRef GetFirstSwatch(AISwatchListRef list) {
  SWATCH_FAULT_VALUE("GetFirstSwatch", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  if (place.list == nullptr || place.list->swatches.empty()) return nullptr;
  return HandleOf(place.list->swatches.front().get());
}

// Finds the swatch's position by a linear search, so walking a whole list this way costs quadratic
// time; GetNthSwatch indexes directly.
AISwatchRef GetNextSwatch(AISwatchRef swatch) {
  SWATCH_FAULT_VALUE("GetNextSwatch", nullptr);
  SwatchPlace place = ResolveSwatch(swatch, SuitePaintPlaces());
  if (place.swatch == nullptr) return nullptr;
  auto& all = place.list->swatches;
  // Comparing i + 1 with the size keeps all[i + 1] in range and avoids the wrap that size() - 1
  // would give on an empty list. The last swatch is never matched, so it falls through to null.
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].get() == place.swatch) return HandleOf(all[i + 1].get());
  }
  return nullptr;
}

AISwatchRef GetNthSwatch(AISwatchListRef list, ai_int32 index) {
  SWATCH_FAULT_VALUE("GetNthSwatch", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (place.list == nullptr || index < 0 || static_cast<size_t>(index) >= place.list->swatches.size()) return nullptr;
  return HandleOf(place.list->swatches[index].get());
}

AISwatchRef GetSwatchByName(AISwatchListRef list, AIUnicodeStringRef name) {
  SWATCH_FAULT_VALUE("GetSwatchByName", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  HostString* text = App().Strings().Resolve(name);
  if (place.list == nullptr || text == nullptr) return nullptr;
  return HandleOf(place.list->Find(HostStringBytes(*text)));
}

AISwatchRef InsertNthSwatch(AISwatchListRef list, ai_int32 index) {
  SWATCH_FAULT_VALUE("InsertNthSwatch", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  if (place.list == nullptr) return nullptr;
  // Comes before the insertion so that the paint is recorded as it was without the new swatch.
  place.document->EditPaint();
  return HandleOf(&place.list->Insert(index));
}

AIErr GetSwatchList(AIDocumentHandle document, AISwatchListRef* list) {
  SWATCH_FAULT("GetSwatchList");
  if (list == nullptr) return kBadParameterErr;
  // A null document handle means the current document. The two failures differ: no current
  // document gives kNoDocumentErr, a handle that leads nowhere gives kStaleHandleErr.
  Document* d = document == nullptr ? App().Documents().Current() : App().DocumentHandles().Resolve(document);
  if (d == nullptr) return document == nullptr ? kNoDocumentErr : kStaleHandleErr;
  // Resolving the handle isn't enough: the document must also be among the application's
  // documents.
  if (!App().Documents().Contains(d)) return kStaleHandleErr;
  *list = HandleOfList(d->paint.swatches, SuitePaintPlaces());
  return kNoErr;
}

AIErr GetAIColor(AISwatchRef swatch, AIColor* color) {
  SWATCH_FAULT("GetAIColor");
  if (color == nullptr) return kBadParameterErr;
  SwatchPlace place = ResolveSwatch(swatch, SuitePaintPlaces());
  if (place.swatch == nullptr) return kStaleHandleErr;
  *color = ToHostColor(place.swatch->color, *place.document, SuiteColorHandles());
  return kNoErr;
}

AIErr SetAIColor(AISwatchRef swatch, const AIColor* color) {
  SWATCH_FAULT("SetAIColor");
  if (color == nullptr) return kBadParameterErr;
  SwatchPlace place = ResolveSwatch(swatch, SuitePaintPlaces());
  if (place.swatch == nullptr) return kStaleHandleErr;
  Color value;
  // The conversion comes before EditPaint, so a colour that can't be expressed in this document is
  // refused with nothing recorded or changed.
  if (!ToModelColor(*color, *place.document, SuiteColorHandles(), value)) return kBadParameterErr;
  place.document->EditPaint();
  place.swatch->color = value;
  // An unnamed swatch of a custom colour shows the custom colour's name.
  if (place.swatch->name.empty() && value.kind == ColorKind::Custom) {
    place.swatch->name = place.document->paint.Custom(value.ref)->name;
  }
  return kNoErr;
}

AIErr GetSwatchName(AISwatchRef swatch, AIUnicodeStringRef name) {
  SWATCH_FAULT("GetSwatchName");
  SwatchPlace place = ResolveSwatch(swatch, SuitePaintPlaces());
  if (place.swatch == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, place.swatch->name);
  return kNoErr;
}

AIErr SetSwatchName(AISwatchRef swatch, AIUnicodeStringRef name) {
  SWATCH_FAULT("SetSwatchName");
  SwatchPlace place = ResolveSwatch(swatch, SuitePaintPlaces());
  if (place.swatch == nullptr) return kStaleHandleErr;
  HostString* text = App().Strings().Resolve(name);
  if (text == nullptr) return kBadParameterErr;
  place.document->EditPaint();
  place.swatch->name = HostStringBytes(*text);
  return kNoErr;
}

// The swatch is resolved on its own, not through its list, so a live swatch that sits in another
// list simply isn't found and gives -1.
ai_int32 GetSwatchIndex(AISwatchListRef list, AISwatchRef swatch) {
  SWATCH_FAULT_VALUE("GetSwatchIndex", -1);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  Swatch* wanted = App().Paint().swatches.Resolve(swatch);
  if (place.list == nullptr || wanted == nullptr) return -1;
  for (size_t i = 0; i < place.list->swatches.size(); ++i) {
    if (place.list->swatches[i].get() == wanted) return static_cast<ai_int32>(i);
  }
  return -1;
}

AISwatchRef GetSwatchByColor(AISwatchListRef list, const AIColor* color) {
  SWATCH_FAULT_VALUE("GetSwatchByColor", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  Color value;
  // The order of the tests matters: the list and colour pointers must be known good before
  // place.document and *color are dereferenced. The colour is converted for the list's own
  // document, so that it can be compared with the stored ones.
  if (place.list == nullptr || color == nullptr || !ToModelColor(*color, *place.document, SuiteColorHandles(), value))
    return nullptr;
  for (const auto& s : place.list->swatches) {
    if (s->color == value) return HandleOf(s.get());
  }
  return nullptr;
}

AISwatchRef GetSwatchByNameAndType(AISwatchListRef list, AIUnicodeStringRef name, AIColorTag kind) {
  SWATCH_FAULT_VALUE("GetSwatchByNameAndType", nullptr);
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  HostString* text = App().Strings().Resolve(name);
  if (place.list == nullptr || text == nullptr) return nullptr;
  const std::string& wanted = HostStringBytes(*text);
  for (const auto& s : place.list->swatches) {
    // The kinds are compared as plain numbers, so ColorKind's values must stay in step with those
    // of AIColorTag. The first swatch in list order that matches both wins.
    if (s->name == wanted && static_cast<int>(s->color.kind) == kind) return HandleOf(s.get());
  }
  return nullptr;
}

// Removes the swatch and, on request, retires the custom colour it showed, provided no other
// swatch in the list still uses that colour.
AIErr RemoveSwatch(AISwatchListRef list, AISwatchRef swatch, AIBoolean deleteCustomColor) {
  SWATCH_FAULT("RemoveSwatch");
  SwatchPlace place = ResolveList(list, SuitePaintPlaces());
  if (place.list == nullptr) return list == nullptr ? kNoDocumentErr : kStaleHandleErr;
  Swatch* wanted = App().Paint().swatches.Resolve(swatch);
  if (wanted == nullptr) return kStaleHandleErr;
  // Copied because the swatch may be gone after Remove, while its colour is still needed below.
  const Color color = wanted->color;
  place.document->EditPaint();
  if (!place.list->Remove(wanted)) return kNotFoundErr;
  if (deleteCustomColor && color.kind == ColorKind::Custom) {
    bool held = false;
    // Runs after the removal, or the removed swatch would itself count as a holder. If two
    // swatches show the same custom colour, removing the first leaves it alive and removing the
    // second retires it.
    for (const auto& s : place.list->swatches) held = held || (s->color.kind == ColorKind::Custom && s->color.ref == color.ref);
    // The colour is marked as not alive and its entry stays in place, so a reference held
    // elsewhere still has something to refer to.
    if (CustomColor* custom = place.document->paint.Custom(color.ref); custom != nullptr && !held) custom->alive = false;
  }
  return kNoErr;
}

const AISwatchListSuite kSuite = {
    .CountSwatches = CountSwatches,
    .GetFirstSwatch = GetFirstSwatch,
    .GetNextSwatch = GetNextSwatch,
    .GetNthSwatch = GetNthSwatch,
    .GetSwatchByName = GetSwatchByName,
    .InsertNthSwatch = InsertNthSwatch,
    .GetSwatchList = GetSwatchList,
    .GetAIColor = GetAIColor,
    .SetAIColor = SetAIColor,
    .GetSwatchName = GetSwatchName,
    .SetSwatchName = SetSwatchName,
    .GetSwatchIndex = GetSwatchIndex,
    .GetSwatchByColor = GetSwatchByColor,
    .GetSwatchByNameAndType = GetSwatchByNameAndType,
    .RemoveSwatch = RemoveSwatch,
};

}  // namespace

void PublishSwatchListSuite(SuiteRegistry& registry) {
  registry.Publish(kAISwatchListSuite, kAISwatchListSuiteVersion, &kSuite);
}

}  // namespace hostapp
