/*
 * Checks polylines made from curved paths against the curves themselves. The helpers measure the
 * error independently of the flattening code: they sample each cubic and take the distance from
 * each sample to the nearest polyline side. The tests use this for closed and open paths, and
 * compare exact points where the result is known, as for straight sides and degenerate input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "TestShapes.h"
#include "geometry/Flatten.h"
#include "geometry/Shapes.h"

namespace {

using namespace hostapp::geometry;
using geometry_tests::Circle;

// Projects p onto the side and clamps t to 0..1, so a point past an end is measured to that end.
// For the side (0,0) to (10,0), p = (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A
// side of no length uses t = 0, which avoids dividing by zero.
double DistanceToSide(Point p, Point a, Point b) {
  const Point side = b - a;
  const double lengthSquared = Dot(side, side);
  const double t = lengthSquared > 0 ? std::clamp(Dot(p - a, side) / lengthSquared, 0.0, 1.0) : 0.0;
  return Length(p - (a + side * t));
}

double DistanceToPolyline(Point p, const Polyline& line) {
  double nearest = std::numeric_limits<double>::infinity();
  // A closed line has one more side, from the last point back to the first, which the modulo below
  // reaches. An open line must not be empty, as the unsigned size() - 1 would wrap.
  const size_t sides = line.closed ? line.points.size() : line.points.size() - 1;
  for (size_t i = 0; i < sides; ++i) {
    nearest = std::min(nearest, DistanceToSide(p, line.points[i], line.points[(i + 1) % line.points.size()]));
  }
  return nearest;
}

// The farthest the true curves get from the polyline, sampled finely.
double WorstDeviation(const std::vector<Segment>& path, bool closed, const Polyline& line) {
  double worst = 0;
  for (const Cubic& cubic : PathCubics(path, closed)) {
    for (int k = 0; k <= 1000; ++k) worst = std::max(worst, DistanceToPolyline(PointAt(cubic, k / 1000.0), line));
  }
  return worst;
}

TEST(Flatten, StraightSidesGiveJustTheAnchors) {
  const Polyline square = Flatten(RectangleSegments({0, 10, 10, 0}, false), true);
  EXPECT_TRUE(square.closed);
  // The side from (10,10) back to (0,10) is implied by `closed`, not by a repeated point.
  const std::vector<Point> corners = {{0, 10}, {0, 0}, {10, 0}, {10, 10}};
  EXPECT_EQ(square.points, corners);

  const Polyline open = Flatten(std::vector<Segment>{CornerAt({0, 0}), CornerAt({5, 5})}, false);
  EXPECT_FALSE(open.closed);
  EXPECT_EQ(open.points, (std::vector<Point>{{0, 0}, {5, 5}}));
}

TEST(Flatten, CurvesStayWithinTheTolerance) {
  const std::vector<Segment> circle = Circle({0, 0}, 100, 0.3);
  // Starts at the maximum so that the first tolerance passes the count check. The tolerances must
  // rise through the list, as each count has to be below the one before.
  size_t previousCount = std::numeric_limits<size_t>::max();
  for (double tolerance : {kFlattenTolerance, 0.5, 5.0}) {
    SCOPED_TRACE(tolerance);
    const Polyline line = Flatten(circle, true, tolerance);
    EXPECT_LE(WorstDeviation(circle, true, line), tolerance);
    // Every anchor is a vertex, and the first is not repeated at the end.
    for (const Segment& s : circle) EXPECT_NE(std::find(line.points.begin(), line.points.end(), s.anchor), line.points.end());
    EXPECT_NE(line.points.back(), line.points.front());
    // A looser tolerance needs fewer points.
    EXPECT_LT(line.points.size(), previousCount);
    previousCount = line.points.size();
  }
}

TEST(Flatten, OpenSCurveKeepsBothEnds) {
  // The curve crosses its chord at t = ½, at (50,0), so a flatness check at the middle alone would
  // take it for a straight line.
  const std::vector<Segment> s = {{{0, 0}, {0, 0}, {30, 60}, false}, {{100, 0}, {70, -60}, {100, 0}, false}};
  const Polyline line = Flatten(s, false);
  EXPECT_EQ(line.points.front(), (Point{0, 0}));
  EXPECT_EQ(line.points.back(), (Point{100, 0}));
  EXPECT_LE(WorstDeviation(s, false, line), kFlattenTolerance);
}

TEST(Flatten, DegenerateInputStaysBounded) {
  EXPECT_TRUE(Flatten({}, true).points.empty());
  EXPECT_EQ(Flatten(std::vector<Segment>{CornerAt({1, 2})}, true).points, (std::vector<Point>{{1, 2}}));

  // A tolerance not above 0 falls back to the default rather than looping.
  const std::vector<Segment> circle = Circle({0, 0}, 10, 0);
  EXPECT_EQ(Flatten(circle, true, 0).points, Flatten(circle, true).points);
  EXPECT_EQ(Flatten(circle, true, -1).points, Flatten(circle, true).points);

  // Enormous or broken coordinates are cut to a bounded number of pieces.
  const Cubic huge{{0, 0}, {1e300, 0}, {-1e300, 1e300}, {0, 1}};
  // Squaring 1e300 overflows a double to infinity, and the count must still stop at the cap.
  EXPECT_EQ(PiecesFor(huge, kFlattenTolerance), kMaxPiecesPerCurve);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so it needs its own check: the result is one piece, not the
  // cap.
  EXPECT_EQ(PiecesFor({{0, 0}, {nan, 0}, {1, 1}, {2, 2}}, kFlattenTolerance), 1);
}

}  // namespace
