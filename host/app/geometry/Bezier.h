#pragma once
// Paths as cubic Bézier segments: each segment is an anchor with the handle
// towards the previous anchor (in) and the one towards the next (out). The
// curve from anchor i to anchor i + 1 has the control points
// (anchor i, out i, in i+1, anchor i+1); a closed path also runs from the
// last anchor back to the first. A handle on its anchor makes a straight side.
#include <span>
#include <vector>

#include "geometry/Point.h"
#include "geometry/Rect.h"

namespace hostapp::geometry {

struct Segment {
  Point anchor;
  Point in;
  Point out;
  bool corner = true;

  friend constexpr bool operator==(const Segment&, const Segment&) = default;
};

// A straight-sided segment: both handles on the anchor.
constexpr Segment CornerAt(Point anchor) { return {anchor, anchor, anchor, true}; }

struct Cubic {
  Point p0, p1, p2, p3;
};

// The curves of a path in drawing order; a closed path ends with the curve
// back to its first anchor (for one anchor, the loop from it to itself).
std::vector<Cubic> PathCubics(std::span<const Segment> segments, bool closed);

Point PointAt(const Cubic& c, double t);

// All four control points equal: a curve of no length.
bool IsDegenerate(const Cubic& c);

// Directions of travel at the ends, from the nearest control point that
// differs from the end point; zero for a degenerate curve.
Point StartDirection(const Cubic& c);
Point EndDirection(const Cubic& c);

// The exact bounds of the curve: its end points and the points where x or
// y turns, found from the roots of the derivative's quadratics.
Rect CubicBounds(const Cubic& c);

// The parameters in (0, 1) where the derivative of the coordinate with
// control values v0..v3 is zero, at most two.
std::vector<double> TurningParameters(double v0, double v1, double v2, double v3);

}  // namespace hostapp::geometry
