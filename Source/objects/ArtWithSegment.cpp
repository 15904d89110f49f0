/*
 * Measures an art along one axis and keeps those numbers in step when the art is moved.
 */
#include "objects/ArtWithSegment.h"

#include "objects/AnchorNames.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"

ArtWithSegment::ArtWithSegment(AIArtHandle art, bool horizontal, const std::string& anchorName, bool& ok,
                               bool withStroke, bool clipping)
    : art(art) {
  AIRealRect bounds;
  ok = ArtListBounds({art}, bounds, withStroke, clipping);
  // On failure the numbers keep their zero defaults.
  if (!ok) return;
  const AIRealPoint p = AnchorPoint(bounds, anchorName, "move");
  start = horizontal ? bounds.left : bounds.bottom;
  end = horizontal ? bounds.right : bounds.top;
  anchor = horizontal ? p.h : p.v;
}

bool CompareByAnchor(const ArtWithSegment& a, const ArtWithSegment& b) { return a.anchor < b.anchor; }

void ShiftArtWithSegment(ArtWithSegment& record, AIReal distance, bool horizontal) {
  MoveArt(record.art, horizontal ? distance : 0, horizontal ? 0 : distance);
  // The same shift on all three spares a new measurement: 10 to 30 with anchor 20, moved by 5,
  // becomes 15 to 35 with anchor 25.
  record.start += distance;
  record.end += distance;
  record.anchor += distance;
}
