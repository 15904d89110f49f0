#include "model/PathShapes.h"

#include "geometry/Shapes.h"
#include "model/ArtBounds.h"

namespace hostapp {

PathData RectanglePath(const AIRealRect& rect, bool reversed) {
  PathData path;
  path.closed = true;
  const std::vector<geometry::Segment> corners = geometry::RectangleSegments(ToGeometry(rect), reversed);
  path.segments.reserve(corners.size());
  for (const geometry::Segment& s : corners) path.segments.push_back(FromGeometry(s));
  return path;
}

}  // namespace hostapp
