/*
 * Lists a rectangle's corners in either winding and wraps them as straight-sided segments.
 */
#include "geometry/Shapes.h"

namespace hostapp::geometry {

std::array<Point, 4> RectangleCorners(const Rect& r, bool reversed) {
  const Point topLeft{r.left, r.top};
  const Point bottomLeft{r.left, r.bottom};
  const Point bottomRight{r.right, r.bottom};
  const Point topRight{r.right, r.top};
  // Both windings start at the top left; the reversed one suits a hole cut in a counter-clockwise
  // outline under the non-zero rule.
  if (reversed) return {topLeft, topRight, bottomRight, bottomLeft};
  return {topLeft, bottomLeft, bottomRight, topRight};
}

std::vector<Segment> RectangleSegments(const Rect& r, bool reversed) {
  std::vector<Segment> segments;
  segments.reserve(4);
  for (const Point& corner : RectangleCorners(r, reversed)) segments.push_back(CornerAt(corner));
  return segments;
}

}  // namespace hostapp::geometry
