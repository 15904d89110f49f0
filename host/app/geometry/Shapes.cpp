#include "geometry/Shapes.h"

namespace hostapp::geometry {

std::vector<Segment> RectangleSegments(const Rect& r, bool reversed) {
  const Point topLeft{r.left, r.top};
  const Point bottomLeft{r.left, r.bottom};
  const Point bottomRight{r.right, r.bottom};
  const Point topRight{r.right, r.top};
  if (reversed) return {CornerAt(topLeft), CornerAt(topRight), CornerAt(bottomRight), CornerAt(bottomLeft)};
  return {CornerAt(topLeft), CornerAt(bottomLeft), CornerAt(bottomRight), CornerAt(topRight)};
}

}  // namespace hostapp::geometry
