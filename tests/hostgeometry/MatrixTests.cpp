/*
 * Pins down the conventions of the affine matrices: which way a positive angle turns, which matrix
 * of a product acts first, and how points differ from directions. Most tests map sample points and
 * compare them with results worked out by hand or by applying the matrices one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/Matrix.h"
#include "geometry/AffineMap.h"

namespace {

using namespace hostapp::geometry;

// Sines and cosines are rounded, so cos(π/2) is not exactly 0 and mapped points need a small
// tolerance.
void ExpectNear(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(Matrix, PositiveRotationTurnsCounterClockwise) {
  const Matrix quarter = Rotation(std::numbers::pi / 2);
  ExpectNear(Apply(quarter, {1, 0}), {0, 1});
  ExpectNear(Apply(quarter, {0, 1}), {-1, 0});
  const Matrix sixth = Rotation(std::numbers::pi / 6);
  // (a, b) is where (1,0) lands and (c, d) where (0,1) lands, so a swapped sign between b and c
  // would turn the other way.
  EXPECT_NEAR(sixth.a, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(sixth.b, 0.5, 1e-12);
  EXPECT_NEAR(sixth.c, -0.5, 1e-12);
  EXPECT_NEAR(sixth.d, std::sqrt(3.0) / 2, 1e-12);
}

TEST(Matrix, ConstructorsMapPointsAsTheyShould) {
  ExpectNear(Apply(Translation(3, -4), {1, 1}), {4, -3});
  ExpectNear(Apply(Scaling(2, -3), {5, 1}), {10, -3});
  // The translation does not act on directions.
  ExpectNear(ApplyToVector(Translation(3, -4), {1, 1}), {1, 1});
}

TEST(Matrix, ConcatAppliesTheFirstMatrixFirst) {
  struct Case {
    Matrix first, then;
    Point in, expected;
  };
  // Each pair appears in both orders, with different results: 1 · 2 + 10 = 12, but (1 + 10) · 2 =
  // 22.
  const Case cases[] = {
      {Scaling(2, 1), Translation(10, 0), {1, 1}, {12, 1}},
      {Translation(10, 0), Scaling(2, 1), {1, 1}, {22, 1}},
      {Translation(1, 0), Rotation(std::numbers::pi / 2), {0, 0}, {0, 1}},
      {Rotation(std::numbers::pi / 2), Translation(1, 0), {0, 0}, {1, 0}},
  };
  for (const Case& c : cases) ExpectNear(Apply(Concat(c.first, c.then), c.in), c.expected);
}

TEST(Matrix, ConcatEqualsApplyingOneAfterTheOther) {
  const Matrix skewed{1.5, 0.25, -0.75, 2, 3, -7};
  const Matrix turned = Concat(Rotation(0.4), Translation(-2, 5));
  const Matrix both = Concat(skewed, turned);
  // The origin tests the translation alone, (1,0) adds the first axis, and the last point uses
  // every entry.
  for (Point p : {Point{0, 0}, Point{1, 0}, Point{-3.5, 12}}) ExpectNear(Apply(both, p), Apply(turned, Apply(skewed, p)));
}

TEST(Matrix, ThenTranslateMovesAfterTheMatrix) {
  const Matrix m = ThenTranslate(Scaling(2, 2), 5, 6);
  // Exact equality works here because the entries are small whole numbers.
  EXPECT_EQ(m, Concat(Scaling(2, 2), Translation(5, 6)));
  ExpectNear(Apply(m, {1, 1}), {7, 8});
}

TEST(Matrix, TransformedBoundsHoldsEveryMappedCorner) {
  // 10 wide, 20 high, turned a quarter about the origin: 20 wide, 10 high, left of the y axis.
  const Rect turned = TransformedBounds({0, 20, 10, 0}, Rotation(std::numbers::pi / 2));
  // The top left corner (0,20) lands at (-20,0), now the bottom left, so the bounds must be taken
  // afresh from the mapped corners.
  EXPECT_NEAR(turned.left, -20, 1e-9);
  EXPECT_NEAR(turned.right, 0, 1e-9);
  EXPECT_NEAR(turned.bottom, 0, 1e-9);
  EXPECT_NEAR(turned.top, 10, 1e-9);
}

}  // namespace
