#include "model/PathShapes.h"

#include <array>

#include "geometry/Shapes.h"
#include "model/ArtBounds.h"

namespace hostapp {

PathData RectanglePath(const AIRealRect& rect, bool reversed) {
  PathData path;
  path.closed = true;
  const std::array<geometry::Point, 4> corners = geometry::RectangleCorners(ToGeometry(rect), reversed);
  path.segments.reserve(corners.size());
  for (const geometry::Point& corner : corners) path.segments.push_back(FromGeometry(geometry::CornerAt(corner)));
  return path;
}

}  // namespace hostapp
