#pragma once
// Paths whose bounds are worked out by hand in the tests.
#include <cmath>
#include <ostream>
#include <vector>

#include "geometry/Bezier.h"

namespace hostapp::geometry {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace hostapp::geometry

namespace geometry_tests {

using hostapp::geometry::Point;
using hostapp::geometry::Segment;

constexpr double kKappa = 0.5522847498;

// A closed circle of four curves, counter-clockwise, its first anchor at
// `startAngle` (radians) and the others a quarter turn apart.
inline std::vector<Segment> Circle(Point centre, double radius, double startAngle) {
  std::vector<Segment> segments;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = startAngle + quarter * std::acos(-1.0) / 2;
    const Point anchor{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    const Point handle{-std::sin(angle) * kKappa * radius, std::cos(angle) * kKappa * radius};
    segments.push_back({anchor, anchor - handle, anchor + handle, false});
  }
  return segments;
}

}  // namespace geometry_tests
