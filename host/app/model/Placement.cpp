/*
 * Works out where art may go in the tree, as a container and the sibling it goes in front of.
 * ResolvePlace turns an order and a reference art into such a place, then checks that the
 * container accepts the art, lies outside it and is not in a locked layer. InsertionPlace picks
 * the reference from the document's insertion point and leaves the rest to ResolvePlace. Nothing
 * here moves art; callers get a place or an error.
 */
#include "model/Placement.h"

#include "model/CompoundPaths.h"

#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {

AIErr PlaceErrorCode(PlaceError error) {
  switch (error) {
    case PlaceError::None:
      return kNoErr;
    case PlaceError::Locked:
      return kArtLockedErr;
    default:
      return kBadParameterErr;
  }
}

bool ContainerAccepts(const Art& container, const Placing& placing) {
  // The root takes layer groups only, and a layer group fits only there or in another layer group.
  if (container.document != nullptr && &container == container.document->root.get()) return placing.layerGroup;
  if (placing.layerGroup) return container.IsLayerGroup();
  switch (container.type) {
    case kGroupArt:
      return true;
    case kCompoundPathArt:
      return placing.type == kPathArt || (placing.tree != nullptr && FitsCompoundPath(*placing.tree));
    default:
      return false;
  }
}

bool InLockedLayer(const Art& container) {
  // The walk starts at the container itself, so a lock on any enclosing layer counts, not just the
  // nearest.
  for (const Art* a = &container; a != nullptr; a = a->parent) {
    if (a->IsLayerGroup() && !LayerEditable(*a->layer)) return true;
  }
  return false;
}

Place AtFront(Art& container) { return Place{&container, FirstChild(container)}; }
// A null `before` means behind all the container's children.
Place AtBack(Art& container) { return Place{&container, nullptr}; }

PlaceError ResolvePlace(Document& document, ai_int16 order, Art* prep, const Placing& placing, Place& place) {
  Place result;
  switch (order) {
    case kPlaceAbove:
    case kPlaceBelow:
      if (prep == nullptr || prep == placing.art) return PlaceError::NotAllowed;
      result.container = prep->parent;
      result.before = order == kPlaceAbove ? prep : NextSibling(*prep);
      break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      if (prep == nullptr) return PlaceError::NotAllowed;
      result = order == kPlaceInsideOnTop ? AtFront(*prep) : AtBack(*prep);
      break;
    case kPlaceAboveAll:
    case kPlaceBelowAll: {
      // A layer group goes to the root whatever `prep` is; other art goes to the top-level group
      // of `prep`, or to the current layer without one.
      Art* container = placing.layerGroup ? document.root.get()
                       : prep != nullptr  ? TopLevelGroupOf(*prep)
                                          : document.CurrentLayerGroup();
      if (container == nullptr) return PlaceError::NotAllowed;
      result = order == kPlaceAboveAll ? AtFront(*container) : AtBack(*container);
      break;
    }
    default:
      return PlaceError::NotAllowed;
  }
  if (result.container == nullptr || !ContainerAccepts(*result.container, placing)) return PlaceError::NotAllowed;
  // Art can't go inside itself or its own descendants, which would make a loop in the tree.
  if (placing.art != nullptr && IsWithin(*result.container, *placing.art)) return PlaceError::NotAllowed;
  if (InLockedLayer(*result.container)) return PlaceError::Locked;
  // Moving art in front of itself: it goes in front of what follows it.
  if (placing.art != nullptr && result.before == placing.art) result.before = NextSibling(*placing.art);
  // Written only on success, so the caller's place is untouched after an error.
  place = result;
  return PlaceError::None;
}

}  // namespace hostapp

namespace hostapp {

PlaceError InsertionPlace(Document& document, const Placing& placing, Place& place) {
  Art* point = document.insertionPoint;
  // A missing or deleted insertion point falls back to the current layer's group.
  if (point == nullptr || !point->alive) point = document.CurrentLayerGroup();
  if (point == nullptr) return PlaceError::NotAllowed;
  return ResolvePlace(document, point->IsLayerGroup() ? kPlaceInsideOnTop : kPlaceAbove, point, placing, place);
}

}  // namespace hostapp
