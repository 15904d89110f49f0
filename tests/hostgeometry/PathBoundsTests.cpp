#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestShapes.h"
#include "geometry/PathBounds.h"
#include "geometry/Shapes.h"
#include "geometry/AffineMap.h"

namespace {

using namespace hostapp::geometry;
using geometry_tests::Circle;

void ExpectBounds(const std::optional<Rect>& actual, const Rect& expected, double tolerance = 1e-9) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->left, expected.left, tolerance);
  EXPECT_NEAR(actual->top, expected.top, tolerance);
  EXPECT_NEAR(actual->right, expected.right, tolerance);
  EXPECT_NEAR(actual->bottom, expected.bottom, tolerance);
}

// One curve as an open path of two anchors.
std::vector<Segment> Curve(Point p0, Point p1, Point p2, Point p3) {
  return {{p0, p0, p1, false}, {p3, p2, p3, false}};
}

TEST(PathBounds, CircleOfFourCurves) {
  ExpectBounds(GeometricBounds(Circle({50, 50}, 50, 0), true), {0, 100, 100, 0});
}

TEST(PathBounds, CircleWhoseExtremaLieBetweenItsAnchors) {
  // Anchors at 45°, 135°, ...: they reach only r/√2 from the centre; the
  // curves reach r·(1 + ¾·kappa)/√2 = r (to 1e-11) at their middles, the
  // rightmost one on the curve that closes the path.
  const double reach = 50 * (1 + 0.75 * geometry_tests::kKappa) / std::numbers::sqrt2;
  ExpectBounds(GeometricBounds(Circle({50, 50}, 50, std::numbers::pi / 4), true),
               {50 - reach, 50 + reach, 50 + reach, 50 - reach});
  EXPECT_NEAR(reach, 50, 1e-8);
}

TEST(PathBounds, CurvesThatTurnBetweenTheirAnchors) {
  const double turn = 10 * std::sqrt(3.0);  // 180 · max t(1-t)(1-2t) = 180 / (6√3)
  struct Case {
    const char* name;
    std::vector<Segment> path;
    Rect expected;
  };
  const Case cases[] = {
      {"S-curve along x", Curve({0, 0}, {30, 60}, {70, -60}, {100, 0}), {0, turn, 100, -turn}},
      {"S-curve along y", Curve({0, 0}, {60, 30}, {-60, 70}, {0, 100}), {-turn, 100, turn, 0}},
      // Equal-height handles: the derivative is linear, the top at t = ½.
      {"arch", Curve({0, 0}, {1, 3}, {2, 3}, {3, 0}), {0, 2.25, 3, 0}},
      {"straight", Curve({0, 0}, {0, 0}, {4, -2}, {4, -2}), {0, 0, 4, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBounds(GeometricBounds(c.path, false), c.expected);
  }
}

TEST(PathBounds, ClosingCurveCountsOnlyWhenClosed) {
  // The handles only shape the curve from the last anchor back to the first.
  const std::vector<Segment> path = {{{0, 0}, {0, -40}, {0, 0}}, {{100, 0}, {100, 0}, {100, -40}}};
  ExpectBounds(GeometricBounds(path, false), {0, 0, 100, 0});
  // (100,0) (100,-40) (0,-40) (0,0): lowest at t = ½, ¾ of the way to the handles.
  ExpectBounds(GeometricBounds(path, true), {0, 0, 100, -30});
}

TEST(PathBounds, RotatedRectangle) {
  // 10 × 20 turned 30° about the origin: corners (0,0), (5√3, 5), (5√3 − 10, 5 + 10√3), (−10, 10√3).
  std::vector<Segment> path = RectangleSegments({0, 20, 10, 0}, false);
  TransformSegments(path, Rotation(std::numbers::pi / 6));
  ExpectBounds(GeometricBounds(path, true), {-10, 5 + 10 * std::sqrt(3.0), 5 * std::sqrt(3.0), 0});
}

TEST(PathBounds, LoneAnchorAndNoAnchors) {
  const std::vector<Segment> lone = {CornerAt({3, 4})};
  ExpectBounds(GeometricBounds(lone, false), {3, 4, 3, 4});
  ExpectBounds(GeometricBounds(lone, true), {3, 4, 3, 4});
  EXPECT_FALSE(GeometricBounds({}, true).has_value());
  EXPECT_FALSE(StrokedBounds({}, true, Stroke{}).has_value());
}

TEST(Shapes, RectangleRunsCounterClockwiseFromTopLeftUnlessReversed) {
  const Rect r{0, 20, 10, 0};
  const std::vector<Segment> forwards = RectangleSegments(r, false);
  const std::vector<Segment> backwards = RectangleSegments(r, true);
  ASSERT_EQ(forwards.size(), 4u);
  ASSERT_EQ(backwards.size(), 4u);
  const Point counterClockwise[] = {{0, 20}, {0, 0}, {10, 0}, {10, 20}};
  const Point clockwise[] = {{0, 20}, {10, 20}, {10, 0}, {0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(forwards[i], CornerAt(counterClockwise[i]));
    EXPECT_EQ(backwards[i], CornerAt(clockwise[i]));
  }
}

}  // namespace
