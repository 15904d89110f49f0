/*
 * Builds plain groups and clip groups by moving art in the host's tree. Both clip builders put the
 * clip object on top, turn it into a usable clipping path, fit the other art to it on request and
 * mark the result. Later steps use the handle the preparation answers, since uniting and
 * compounding can replace the art. A null result after the first move doesn't put the art back.
 */
#include "objects/ClipGroups.h"

#include <algorithm>

#include "core/Suites.h"
#include "objects/ArtTree.h"
#include "objects/ArtTreePaint.h"
#include "objects/CompoundPaths.h"
#include "objects/Fitting.h"
#include "objects/Pathfinder.h"

namespace {

constexpr std::initializer_list<ai_int16> kClippingPathTypes = {kGroupArt, kPathArt, kCompoundPathArt, kTextFrameArt};

// The null test is needed because NormalizeArtList passes a list of one through unchecked.
AIArtHandle CompoundPathOf(AIArtHandle art) { return art == nullptr ? nullptr : MakeCompoundPathFromArt({art}); }

// Clipping takes two marks: the flag on the group and the mask attribute on the path inside it.
bool MarkClipped(AIArtHandle group, AIArtHandle clippingPath) {
  return sAIGroup->SetGroupClipped(group, true) == kNoErr &&
         sAIArt->SetArtUserAttr(clippingPath, kArtIsClipMask, kArtIsClipMask) == kNoErr;
}

}  // namespace

AIArtHandle GroupArtList(ArtList art) {
  art = NormalizeArtList(std::move(art));
  if (art.size() < 2) return nullptr;
  AIArtHandle group = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceAbove, art.front(), &group) != kNoErr || group == nullptr) return nullptr;
  // Adding each art at the bottom in turn keeps the list's top-to-bottom order.
  for (AIArtHandle member : art) sAIArt->ReorderArt(member, kPlaceInsideOnBottom, group);
  return group;
}

AIArtHandle PrepareClippingPath(AIArtHandle art, const ClipOptions& options) {
  bool compound = options.compoundPath;
  if (options.unite) {
    std::string error;
    art = CompoundPathOf(CombineArt({art}, "unite", error));
    if (art == nullptr) return nullptr;
    compound = true;
  }
  if (compound) {
    art = CompoundPathOf(art);
    if (art == nullptr) return nullptr;
  }
  if (!options.keepBackground && !ClearPaintOfArtTree(art)) return nullptr;
  // Checked last, on the art that uniting and compounding have left.
  if (!ArtTreeHasOnlyTypes(art, kClippingPathTypes)) return nullptr;
  return art;
}

AIArtHandle MakeClipGroupFromList(ArtList art, AIArtHandle clipObject, uint32_t fittingMethod, uint32_t alignment,
                                  const ClipOptions& options) {
  // The clip object joins the list first, so it must pass the same parent test as the rest.
  if (clipObject != nullptr && std::find(art.begin(), art.end(), clipObject) == art.end()) art.push_back(clipObject);
  art = NormalizeArtList(std::move(art));
  if (art.size() < 2) return nullptr;
  if (clipObject != nullptr) {
    auto place = std::find(art.begin(), art.end(), clipObject);
    if (place == art.end()) return nullptr;
    if (place != art.begin() && sAIArt->ReorderArt(clipObject, kPlaceAbove, art.front()) == kNoErr) {
      // [A, B, C] with C as clip object becomes [C, A, B], matching the new order in the host.
      std::rotate(art.begin(), place, place + 1);
    }
  }
  art.front() = PrepareClippingPath(art.front(), options);
  if (art.front() == nullptr) return nullptr;
  AIArtHandle group = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceAbove, art.front(), &group) != kNoErr || group == nullptr) return nullptr;
  for (size_t i = 0; i < art.size(); ++i) {
    // Index 0 is the clipping path itself, which has nothing to be fitted to.
    if (i > 0 && options.fitContents) FitArtToClipBounds(art[i], art.front(), fittingMethod, alignment, false);
    sAIArt->ReorderArt(art[i], kPlaceInsideOnBottom, group);
  }
  return MarkClipped(group, art.front()) ? group : nullptr;
}

AIArtHandle ClipLayerContents(AILayerHandle layer, AIArtHandle clipObject, uint32_t fittingMethod, uint32_t alignment,
                              const ClipOptions& options) {
  if (layer == nullptr) return nullptr;
  AIArtHandle layerGroup = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &layerGroup) != kNoErr || layerGroup == nullptr) return nullptr;
  if (clipObject == nullptr && (sAIArt->GetArtFirstChild(layerGroup, &clipObject) != kNoErr || clipObject == nullptr)) {
    return nullptr;
  }
  // The fitting loop walks the siblings that follow the clipping path, so the path has to be on
  // top for the loop to reach the layer's other art.
  if (sAIArt->ReorderArt(clipObject, kPlaceInsideOnTop, layerGroup) != kNoErr) return nullptr;
  AIArtHandle clippingPath = PrepareClippingPath(clipObject, options);
  if (clippingPath == nullptr) return nullptr;
  if (options.fitContents) {
    AIArtHandle sibling = nullptr;
    if (sAIArt->GetArtSibling(clippingPath, &sibling) != kNoErr || sibling == nullptr) return nullptr;
    while (sibling != nullptr) {
      FitArtToClipBounds(sibling, clippingPath, fittingMethod, alignment, false);
      if (sAIArt->GetArtSibling(sibling, &sibling) != kNoErr) break;
    }
  }
  return MarkClipped(layerGroup, clippingPath) ? layerGroup : nullptr;
}
