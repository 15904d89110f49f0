/*
 * Maps segments and rectangles through a matrix by applying it to their points.
 */
#include "geometry/AffineMap.h"

namespace hostapp::geometry {

Segment Transformed(const Segment& segment, const Matrix& m) {
  return {Apply(m, segment.anchor), Apply(m, segment.in), Apply(m, segment.out), segment.corner};
}

void TransformSegments(std::span<Segment> segments, const Matrix& m) {
  for (Segment& segment : segments) segment = Transformed(segment, m);
}

// Two opposite corners wouldn't do: a square turned by 45 degrees can have them at the same x,
// giving a box of no width.
Rect TransformedBounds(const Rect& r, const Matrix& m) {
  Rect bounds = PointRect(Apply(m, {r.left, r.top}));
  bounds = Including(bounds, Apply(m, {r.right, r.top}));
  bounds = Including(bounds, Apply(m, {r.right, r.bottom}));
  return Including(bounds, Apply(m, {r.left, r.bottom}));
}

}  // namespace hostapp::geometry
