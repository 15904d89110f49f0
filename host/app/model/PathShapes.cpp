#include "model/PathShapes.h"

#include <array>

#include "geometry/Shapes.h"
#include "model/ArtBounds.h"

namespace hostapp {

PathData RectanglePath(const AIRealRect& rect, bool reversed) {
  PathData path;
  path.closed = true;
  const std::array<geometry::Point, 4> corners = geometry::RectangleCorners(ToGeometry(rect), reversed);
  // Made by the thousand (barcode modules): one allocation, the corners
  // written in place.
  const auto cornerAt = [](const geometry::Point& p) {
    const AIRealPoint at{p.x, p.y};
    return PathSegment{at, at, at, true};
  };
  path.segments = {cornerAt(corners[0]), cornerAt(corners[1]), cornerAt(corners[2]), cornerAt(corners[3])};
  return path;
}

}  // namespace hostapp
