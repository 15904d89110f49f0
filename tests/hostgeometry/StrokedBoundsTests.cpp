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

void ExpectBounds(const std::optional<Rect>& actual, const Rect& expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->left, expected.left, 1e-9);
  EXPECT_NEAR(actual->top, expected.top, 1e-9);
  EXPECT_NEAR(actual->right, expected.right, 1e-9);
  EXPECT_NEAR(actual->bottom, expected.bottom, 1e-9);
}

Stroke Width2(LineJoin join, LineCap cap = LineCap::Butt, double miterLimit = 10) {
  return {2, cap, join, miterLimit};
}

// 10 × 20 turned 30° about the origin; geometric bounds {−10, 5 + 10√3, 5√3, 0}.
std::vector<Segment> RotatedRectangle() {
  std::vector<Segment> path = RectangleSegments({0, 20, 10, 0}, false);
  TransformSegments(path, Rotation(std::numbers::pi / 6));
  return path;
}
const Rect kRotatedRectangle{-10, 5 + 10 * std::sqrt(3.0), 5 * std::sqrt(3.0), 0};

TEST(StrokedBounds, SmoothCircleGrowsByHalfTheWidth) {
  // Smooth anchors are no corners: a miter join adds nothing there.
  for (double start : {0.0, std::numbers::pi / 4}) {
    const std::optional<Rect> geometric = GeometricBounds(Circle({50, 50}, 50, start), true);
    ASSERT_TRUE(geometric.has_value());
    ExpectBounds(StrokedBounds(Circle({50, 50}, 50, start), true, {4, LineCap::Butt, LineJoin::Miter, 10}),
                 Outset(*geometric, 2));
  }
}

TEST(StrokedBounds, MiterCornersOfARotatedRectangleReachFurther) {
  // A square corner's miter tip is √2 · half-width out along the diagonal;
  // turned 30°, it reaches (cos 30° + sin 30°) · half-width beyond each side.
  const double miterReach = std::sqrt(3.0) / 2 + 0.5;
  struct Case {
    const char* name;
    Stroke stroke;
    double reach;
  };
  const Case cases[] = {
      {"miter", Width2(LineJoin::Miter), miterReach},
      {"miter, limit below √2", Width2(LineJoin::Miter, LineCap::Butt, 1.4), 1},
      {"round", Width2(LineJoin::Round), 1},
      {"bevel", Width2(LineJoin::Bevel), 1},
      {"round, projecting caps (a closed path has none)", Width2(LineJoin::Round, LineCap::Projecting), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBounds(StrokedBounds(RotatedRectangle(), true, c.stroke), Outset(kRotatedRectangle, c.reach));
  }
}

TEST(StrokedBounds, RepeatedAnchorKeepsTheCornerItHides) {
  // Closing a path by repeating its first anchor leaves a curve of no length.
  std::vector<Segment> path = RotatedRectangle();
  path.push_back(path.front());
  ExpectBounds(StrokedBounds(path, true, Width2(LineJoin::Miter)), Outset(kRotatedRectangle, std::sqrt(3.0) / 2 + 0.5));
}

TEST(StrokedBounds, SharpCornerFollowsTheMiterLimit) {
  // An open spike; its tip turns by 2·atan(1/20), a miter √401 ≈ 20.02 widths long.
  const std::vector<Segment> spike = {CornerAt({0, 0}), CornerAt({100, 5}), CornerAt({0, 10})};
  struct Case {
    const char* name;
    Stroke stroke;
    double right;
  };
  const Case cases[] = {
      {"bevelled by the limit", Width2(LineJoin::Miter, LineCap::Butt, 10), 101},
      {"within the limit", Width2(LineJoin::Miter, LineCap::Butt, 25), 100 + std::sqrt(401.0)},
      {"round", Width2(LineJoin::Round), 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The open ends carry caps, not joins: the left side stays at half the width.
    ExpectBounds(StrokedBounds(spike, false, c.stroke), {-1, 11, c.right, -1});
  }
}

TEST(StrokedBounds, ProjectingCapsReachPastDiagonalEnds) {
  const std::vector<Segment> diagonal = {CornerAt({0, 0}), CornerAt({10, 10})};
  const double r2 = std::numbers::sqrt2;
  ExpectBounds(StrokedBounds(diagonal, false, Width2(LineJoin::Miter, LineCap::Projecting)), {-r2, 10 + r2, 10 + r2, -r2});
  ExpectBounds(StrokedBounds(diagonal, false, Width2(LineJoin::Miter, LineCap::Butt)), {-1, 11, 11, -1});
  ExpectBounds(StrokedBounds(diagonal, false, Width2(LineJoin::Miter, LineCap::Round)), {-1, 11, 11, -1});
}

TEST(StrokedBounds, NoWidthIsTheGeometricBounds) {
  for (double width : {0.0, -3.0}) {
    ExpectBounds(StrokedBounds(RotatedRectangle(), true, {width, LineCap::Projecting, LineJoin::Miter, 10}),
                 kRotatedRectangle);
  }
}

}  // namespace
