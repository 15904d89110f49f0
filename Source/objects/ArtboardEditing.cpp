/*
 * Edits an artboard, carrying along the art that lies on it, and works out where a new artboard
 * goes. An edit reads the old rectangle, stores the new properties, then selects and moves art
 * found by that old rectangle. The move filters a caller's list, transforms each art's targets by
 * one translation and takes moved art out of the list.
 */
#include "objects/ArtboardEditing.h"

#include <algorithm>

#include "core/Suites.h"
#include "objects/ArtInRect.h"
#include "objects/ArtTransforms.h"
#include "objects/RectMath.h"

ArtList TopLevelArtList() {
  const ArtSet top = GetTopLevelArt();
  return ArtList(top.begin(), top.end());
}

std::string MakeNumberedName(const std::string& name, int64_t number) { return name + " " + std::to_string(number); }

ArtList MoveArtWithArtboard(ArtList& list, const AIRealRect& rect, AIReal dx, AIReal dy, bool duplicate) {
  const ArtList inside = FilterArtInsideRect(list, rect);
  AIRealMatrix translation;
  sAIRealMath->AIRealMatrixSetTranslate(&translation, dx, dy);
  ArtList copies;
  for (AIArtHandle art : inside) {
    AIArtHandle moving = art;
    if (duplicate) {
      AIArtHandle copy = nullptr;
      // A copy the host refuses is skipped, and the rest still go ahead.
      if (sAIArt->DuplicateArt(art, kPlaceAbove, art, &copy) != kNoErr || copy == nullptr) continue;
      copies.push_back(copy);
      moving = copy;
    }
    ArtList targets;
    CollectTransformTargets(moving, targets);
    for (AIArtHandle target : targets) sAITransformArt->TransformArt(target, &translation, 1.0, kArtTransformFlags);
  }
  // Copying leaves the originals in place, so the list shrinks just for a real move.
  if (!duplicate) {
    std::erase_if(list, [&](AIArtHandle art) { return std::find(inside.begin(), inside.end(), art) != inside.end(); });
  }
  return copies;
}

bool NewArtboardRect(const ai::ArtboardList& artboards, const ai::ArtboardProperties& source, AIReal gap,
                     AIRealRect& rect) {
  AIRealRect s;
  ai_int32 count = 0;
  if (!artboards.IsValid() || !source.IsValid() || source.GetPosition(s) != kNoErr ||
      artboards.GetCount(count) != kNoErr) {
    return false;
  }
  // Sides are compared by min and max, so a rectangle with swapped edges gives the same band and
  // right side.
  const AIReal sourceRight = std::max(s.left, s.right);
  const AIReal bandLow = std::min(s.bottom, s.top);
  const AIReal bandHigh = std::max(s.bottom, s.top);
  AIReal x = sourceRight;
  for (ai_int32 index = 0; index < count; ++index) {
    AIRealRect other;
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    if (!properties.IsValid() || properties.GetPosition(other) != kNoErr) continue;
    // Only artboards that share the source's row band strictly count.
    if (bandLow < std::max(other.top, other.bottom) && std::min(other.top, other.bottom) < bandHigh) {
      x = std::max({x, other.left, other.right});
    }
  }
  // With a source from 0 to 100, a rightmost edge at 250 and a gap of 20, dx is 270 and the new
  // artboard spans 270 to 370.
  const AIReal dx = x - sourceRight + RectWidth(s) + gap;
  rect = AIRealRect{s.left + dx, s.top, s.right + dx, s.bottom};
  return true;
}

bool EditArtboard(ArtboardSpec spec, ai_int32 index, bool includeArtwork, bool activate, bool selectArtwork) {
  if (index < 0) return false;
  ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
  AIRealRect old;
  if (!properties.IsValid() || properties.GetPosition(old) != kNoErr) return false;
  ApplyArtboardSpec(spec, properties);
  if (artboards.Update(index, properties) != kNoErr) return false;
  ArtList art = TopLevelArtList();
  // Selection comes before the move, while the art still lies on the old rectangle.
  if (selectArtwork) SelectArtInRect(art, old);
  if (includeArtwork) {
    AIRealRect moved;
    // Read back after the update, so the shift follows the rectangle that was stored.
    if (artboards.GetArtboardProperties(index).GetPosition(moved) != kNoErr) return false;
    // Widening from 100 to 140 with the left edge kept shifts the centre, and so the art, by 20.
    const AIRealPoint from = RectCenter(old);
    const AIRealPoint to = RectCenter(moved);
    MoveArtWithArtboard(art, old, to.h - from.h, to.v - from.v, false);
  }
  if (activate && artboards.SetActive(index) != kNoErr) return false;
  return true;
}
