/*
 * Applies edits to a document's artboard list and keeps activeArtboard in step with it. Each edit
 * checks its index, bounds or the list size first and returns an error before touching the
 * document. Only then does it call EditContent, which has to come before the change so that the
 * undo history, if there is one, records the old state.
 */
#include "model/Artboards.h"

#include <cmath>

#include "model/Document.h"

namespace hostapp {
namespace {

bool InRange(const Document& document, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < document.artboards.size();
}

bool OnCanvas(double coordinate) { return std::fabs(coordinate) <= kCanvasLimit; }

}  // namespace

ArtboardError CheckArtboardBounds(const AIRealRect& r) {
  for (double c : {r.left, r.top, r.right, r.bottom}) {
    if (!std::isfinite(c)) return ArtboardError::BadBounds;
  }
  // Y points up, so top must exceed bottom. Equal sides fail too: left 5 and right 5 is BadBounds.
  // Both tests of shape come before the canvas test, so an infinite side answers BadBounds and not
  // Limit.
  if (!(r.right > r.left) || !(r.top > r.bottom)) return ArtboardError::BadBounds;
  for (double c : {r.left, r.top, r.right, r.bottom}) {
    if (!OnCanvas(c)) return ArtboardError::Limit;
  }
  return ArtboardError::None;
}

ArtboardError AddArtboard(Document& document, const Artboard& artboard, int32_t& index) {
  if (document.artboards.size() >= kMaxArtboards) return ArtboardError::Limit;
  if (ArtboardError error = CheckArtboardBounds(artboard.bounds); error != ArtboardError::None) return error;
  const size_t count = document.artboards.size();
  // With 3 artboards, index -1 or 7 gives 3, the end of the list, and index 1 stays 1.
  const size_t at = index < 0 || static_cast<size_t>(index) > count ? count : static_cast<size_t>(index);
  document.EditContent();
  document.artboards.insert(document.artboards.begin() + static_cast<std::ptrdiff_t>(at), artboard);
  // Inserting at or before the active artboard pushes it one place on: active 1 and a new one at 1
  // makes it 2. In an empty list nothing is pushed, so active stays as it was.
  if (at <= document.activeArtboard && count > 0) ++document.activeArtboard;
  index = static_cast<int32_t>(at);
  return ArtboardError::None;
}

ArtboardError UpdateArtboard(Document& document, int32_t index, const Artboard& artboard) {
  if (!InRange(document, index)) return ArtboardError::NotFound;
  if (ArtboardError error = CheckArtboardBounds(artboard.bounds); error != ArtboardError::None) return error;
  document.EditContent();
  document.artboards[static_cast<size_t>(index)] = artboard;
  return ArtboardError::None;
}

ArtboardError DeleteArtboard(Document& document, int32_t index) {
  if (!InRange(document, index)) return ArtboardError::NotFound;
  if (document.artboards.size() == 1) return ArtboardError::Last;
  const size_t at = static_cast<size_t>(index);
  document.EditContent();
  document.artboards.erase(document.artboards.begin() + static_cast<std::ptrdiff_t>(at));
  if (at < document.activeArtboard) --document.activeArtboard;
  // After deleting the active artboard at 2 of 3, index 2 is past the end and becomes 1. The size
  // is at least 1 here because the last artboard was refused above.
  if (document.activeArtboard >= document.artboards.size()) document.activeArtboard = document.artboards.size() - 1;
  return ArtboardError::None;
}

ArtboardError SetActiveArtboard(Document& document, int32_t index) {
  if (!InRange(document, index)) return ArtboardError::NotFound;
  // Choosing the artboard that is already active returns before anything is recorded.
  if (document.activeArtboard == static_cast<size_t>(index)) return ArtboardError::None;
  document.EditContent();
  document.activeArtboard = static_cast<size_t>(index);
  return ArtboardError::None;
}

}  // namespace hostapp
