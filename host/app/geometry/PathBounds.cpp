#include "geometry/PathBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hostapp::geometry {
namespace {

// The outer tip of a miter join at `anchor`, arriving along `arriving` and
// leaving along `leaving`; none when the join is bevelled by the limit (a
// turn back on itself always is) or when a direction is unknown.
std::optional<Point> MiterTip(Point anchor, Point arriving, Point leaving, double halfWidth, double miterLimit) {
  const Point u = Normalized(arriving);
  const Point v = Normalized(leaving);
  if (u == Point{} || v == Point{}) return std::nullopt;
  // Half the angle between the two sides; the miter is 1 / sin of it widths long.
  const double sinHalfAngle = std::sqrt(std::max(0.0, (1 + Dot(u, v)) / 2));
  if (!(sinHalfAngle * miterLimit >= 1)) return std::nullopt;
  const Point outwards = Normalized(u - v);
  // Straight on: the "tip" is the side of the stroke, inside the grown box.
  if (outwards == Point{}) return std::nullopt;
  return anchor + outwards * (halfWidth / sinHalfAngle);
}

// The two outer corners of a projecting cap at `end`, `direction` pointing
// away from the path.
Rect WithProjectingCap(Rect bounds, Point end, Point direction, double halfWidth) {
  const Point along = Normalized(direction) * halfWidth;
  const Point across = Perpendicular(along);
  bounds = Including(bounds, end + along + across);
  return Including(bounds, end + along - across);
}

}  // namespace

std::optional<Rect> GeometricBounds(std::span<const Segment> segments, bool closed) {
  if (segments.empty()) return std::nullopt;
  // The curves of PathCubics, one at a time: bounds are asked for often.
  Rect bounds = PointRect(segments.front().anchor);
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    const Segment& from = segments[i];
    const Segment& to = segments[i + 1];
    bounds = Union(bounds, CubicBounds({from.anchor, from.out, to.in, to.anchor}));
  }
  if (closed) {
    const Segment& last = segments.back();
    const Segment& first = segments.front();
    bounds = Union(bounds, CubicBounds({last.anchor, last.out, first.in, first.anchor}));
  }
  return bounds;
}

std::optional<Rect> StrokedBounds(std::span<const Segment> segments, bool closed, const Stroke& stroke) {
  std::optional<Rect> geometric = GeometricBounds(segments, closed);
  if (!geometric || !(stroke.width > 0)) return geometric;
  const double halfWidth = stroke.width / 2;
  // Exact for round joins and caps, and never less than the others reach
  // along the curves themselves.
  Rect bounds = Outset(*geometric, halfWidth);

  // Curves of no length have no direction: joins are between the others.
  std::vector<Cubic> drawn = PathCubics(segments, closed);
  std::erase_if(drawn, IsDegenerate);
  if (drawn.empty()) return bounds;

  if (stroke.join == LineJoin::Miter) {
    const size_t joins = closed ? drawn.size() : drawn.size() - 1;
    for (size_t i = 0; i < joins; ++i) {
      const Cubic& arriving = drawn[i];
      const Cubic& leaving = drawn[(i + 1) % drawn.size()];
      if (std::optional<Point> tip =
              MiterTip(arriving.p3, EndDirection(arriving), StartDirection(leaving), halfWidth, stroke.miterLimit)) {
        bounds = Including(bounds, *tip);
      }
    }
  }
  if (!closed && stroke.cap == LineCap::Projecting) {
    bounds = WithProjectingCap(bounds, drawn.front().p0, -StartDirection(drawn.front()), halfWidth);
    bounds = WithProjectingCap(bounds, drawn.back().p3, EndDirection(drawn.back()), halfWidth);
  }
  return bounds;
}

}  // namespace hostapp::geometry
