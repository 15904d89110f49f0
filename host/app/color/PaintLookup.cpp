/*
 * Turns swatch and swatch list handles into the place that holds them. The handle table yields an
 * object, which is then searched for in the open documents and after them in the libraries. A
 * result is filled in only when one of these still contains it; otherwise its pointers are null.
 */
#include "color/PaintLookup.h"

#include <algorithm>

#include "model/DocumentList.h"

namespace hostapp {
namespace {

// Calls `visit` with every list and its document until it answers true.
template <typename Visit>
void EachList(const PaintPlaces& places, Visit visit) {
  DocumentList& documents = places.documents;
  for (size_t i = 0; i < documents.Count(); ++i) {
    Document* d = documents.At(i);
    if (visit(d->paint.swatches, d)) return;
  }
  // Reached only when no open document ended the search. Asking for the libraries may read their
  // folder from disk.
  for (const SwatchLibrary& library : places.libraries.Libraries()) {
    if (visit(library.document->paint.swatches, library.document.get())) return;
  }
}

}  // namespace

SwatchPlace ResolveList(AISwatchListRef list, const PaintPlaces& places) {
  SwatchPlace place;
  if (list == nullptr) {
    Document* d = places.documents.Current();
    if (d != nullptr) place = {nullptr, &d->paint.swatches, d};
    return place;
  }
  SwatchList* wanted = places.handles.lists.Resolve(list);
  if (wanted == nullptr) return place;
  EachList(places, [&](SwatchList& l, Document* d) {
    // Lists are told apart by address, so two with equal contents stay distinct.
    if (&l != wanted) return false;
    place = {nullptr, &l, d};
    return true;
  });
  return place;
}

SwatchPlace ResolveSwatch(AISwatchRef swatch, const PaintPlaces& places) {
  SwatchPlace place;
  Swatch* wanted = places.handles.swatches.Resolve(swatch);
  if (wanted == nullptr) return place;
  // The current document first: that is where nearly every swatch lives.
  if (Document* d = places.documents.Current(); d != nullptr) {
    for (const auto& s : d->paint.swatches.swatches) {
      if (s.get() == wanted) return {wanted, &d->paint.swatches, d};
    }
  }
  EachList(places, [&](SwatchList& l, Document* d) {
    auto it = std::find_if(l.swatches.begin(), l.swatches.end(), [&](const auto& s) { return s.get() == wanted; });
    if (it == l.swatches.end()) return false;
    place = {wanted, &l, d};
    return true;
  });
  return place;
}

// Does not check where the list lives; ResolveList does that when the handle comes back.
AISwatchListRef HandleOfList(SwatchList& list, const PaintPlaces& places) {
  return places.handles.lists.HandleOf(&list);
}

}  // namespace hostapp
