/*
 * Measures art by asking the host for the bounds of single pieces and uniting the results.
 * ArtListBounds chooses per call between plain host bounds and GetClippedBounds, which walks down
 * groups and stops at a clipping path. The anchor and tag search functions build on ArtListBounds,
 * and failures come back as false or nothing.
 */
#include "objects/ArtBounds.h"

#include "core/Suites.h"
#include "objects/AnchorNames.h"
#include "tags/TagSearch.h"

ai_int32 BoundsFlags(bool withStroke) { return withStroke ? kPreviewBounds : kNoStrokeBounds; }

bool GetArtBoundsOf(AIArtHandle art, bool withStroke, AIRealRect& rect) {
  return sAIArt->GetArtBounds(art, nullptr, BoundsFlags(withStroke), &rect) == kNoErr;
}

bool ArtListBounds(ArtList list, AIRealRect& rect, bool withStroke, bool clipping) {
  if (list.empty()) return false;
  auto measure = [&](AIArtHandle art, AIRealRect& out) {
    return clipping ? GetClippedBounds(art, out, withStroke) : GetArtBoundsOf(art, withStroke, out);
  };
  // The first result fills the rectangle that the later ones are united into.
  if (!measure(list.front(), rect)) return false;
  for (size_t i = 1; i < list.size(); ++i) {
    AIRealRect bounds;
    if (measure(list[i], bounds)) sAIRealMath->AIRealRectUnion(&rect, &bounds, &rect);
  }
  return true;
}

// Looks only at direct children, and only when the group itself is marked as clipped.
AIArtHandle FindClipMaskChild(AIArtHandle art) {
  if (art == nullptr) return nullptr;
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt) return nullptr;
  AIBoolean clipped = false;
  if (sAIGroup->GetGroupClipped(art, &clipped) != kNoErr || !clipped) return nullptr;
  for (AIArtHandle child = FirstChildOf(art); child != nullptr; child = NextSiblingOf(child)) {
    ai_int32 mask = 0;
    if (sAIArt->GetArtUserAttr(child, kArtIsClipMask, &mask) == kNoErr && mask != 0) return child;
  }
  return nullptr;
}

bool GetClippedBounds(AIArtHandle art, AIRealRect& rect, bool withStroke) {
  if (art == nullptr) return false;
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return false;
  if (type != kGroupArt) return GetArtBoundsOf(art, withStroke, rect);
  // The mask stands for the whole group, so art hidden beyond it doesn't widen the bounds.
  if (AIArtHandle mask = FindClipMaskChild(art)) return GetArtBoundsOf(mask, withStroke, rect);
  bool measured = false;
  for (AIArtHandle child = FirstChildOf(art); child != nullptr; child = NextSiblingOf(child)) {
    AIRealRect bounds;
    if (!GetClippedBounds(child, bounds, withStroke)) continue;
    // The first child that measures replaces whatever the caller's rectangle held; a union would
    // mix that in. Children spanning 0 to 10 and 20 to 30 give 0 to 30.
    if (measured) {
      sAIRealMath->AIRealRectUnion(&rect, &bounds, &rect);
    } else {
      rect = bounds;
      measured = true;
    }
  }
  // False for a group with no child that measures, such as an empty one.
  return measured;
}

std::optional<AIRealPoint> ArtAnchorPoint(AIArtHandle art, const std::string& name, const std::string& mode,
                                          bool withStroke, bool clipping) {
  AIRealRect bounds;
  if (!ArtListBounds({art}, bounds, withStroke, clipping)) return std::nullopt;
  return AnchorPoint(bounds, name, mode);
}

bool TagSearchBounds(std::string search, AIRealRect& rect, bool withStroke, bool clipping) {
  if (search.empty()) return false;
  const ArtList found = FindArtByTagSearch(search);
  if (found.empty()) return false;
  return ArtListBounds(found, rect, withStroke, clipping);
}
