/*
 * Builds rectangles and groups around art through the host's art tree, where the position among
 * siblings decides what lies on top. Both rectangle makers share one helper that draws on the
 * current layer; MakeRectangleArt then moves its path to the bottom. A failing step returns null
 * and leaves what was already made in the document.
 */
#include "objects/FrameArt.h"

#include "core/Suites.h"
#include "objects/ArtBounds.h"

namespace {

AIArtHandle NewRectangleOnCurrentLayer(const AIRealRect& rect) {
  AIArtHandle layerGroup = nullptr;
  if (sAIArt->GetFirstArtOfLayer(nullptr, &layerGroup) != kNoErr || layerGroup == nullptr) return nullptr;
  // Set so that the new rectangle lands in this layer's group.
  if (sAIArt->SetInsertionPoint(layerGroup) != kNoErr) return nullptr;
  AIArtHandle path = nullptr;
  // NewRect takes top before left and bottom before right.
  if (sAIShapeConstruction->NewRect(rect.top, rect.left, rect.bottom, rect.right, false, &path) != kNoErr) {
    return nullptr;
  }
  return path;
}

}  // namespace

AIArtHandle ClipArtWithPath(AIArtHandle art, AIArtHandle path) {
  AIArtHandle group = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceAbove, path, &group) != kNoErr || group == nullptr) return nullptr;
  if (sAIArt->ReorderArt(art, kPlaceInsideOnTop, group) != kNoErr) return nullptr;
  // Goes in after the art, so that the path ends up on top of it, as its clipping path.
  if (sAIArt->ReorderArt(path, kPlaceInsideOnTop, group) != kNoErr) return nullptr;
  if (sAIGroup->SetGroupClipped(group, true) != kNoErr) return nullptr;
  if (sAIArt->SetArtUserAttr(path, kArtIsClipMask, kArtIsClipMask) != kNoErr) return nullptr;
  return group;
}

AIArtHandle MakeBoundsRectangle(AIArtHandle art, bool usePreviewBounds) {
  AIRealRect bounds;
  GetArtBoundsOf(art, usePreviewBounds, bounds);
  return NewRectangleOnCurrentLayer(bounds);
}

AIArtHandle MakeRectangleArt(const AIRealRect& rect) {
  AIArtHandle path = NewRectangleOnCurrentLayer(rect);
  if (path == nullptr) return nullptr;
  AIArtHandle layerGroup = nullptr;
  if (sAIArt->GetFirstArtOfLayer(nullptr, &layerGroup) != kNoErr || layerGroup == nullptr) return nullptr;
  if (sAIArt->ReorderArt(path, kPlaceInsideOnBottom, layerGroup) != kNoErr) return nullptr;
  return path;
}

AIArtHandle GroupArt(const ArtList& list) {
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front();
  AIArtHandle group = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceAbove, list.front(), &group) != kNoErr || group == nullptr) return nullptr;
  // Adding each art below the previous one keeps the list's order.
  for (AIArtHandle art : list) sAIArt->ReorderArt(art, kPlaceInsideOnBottom, group);
  return group;
}
