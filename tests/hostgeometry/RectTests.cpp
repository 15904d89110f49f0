/*
 * Checks rectangle arithmetic against results worked out by hand, with y pointing up, so the top
 * is the larger number. The tests share one constant 10 by 10 square and keep no state between
 * them. Borders count as part of a rectangle for overlap and containment, while emptiness looks at
 * width and height.
 */
#include <gtest/gtest.h>

#include <limits>

#include "geometry/Rect.h"

namespace {

using namespace hostapp::geometry;

// left, top, right, bottom with y up.
constexpr Rect kSquare{0, 10, 10, 0};

TEST(Rect, UnionTakesTheOuterSideOfEach) {
  // The two lie apart, so the union also spans the gap: top is the larger of 10 and 5, bottom the
  // smaller of 0 and -5.
  EXPECT_EQ(Union(kSquare, Rect{20, 5, 30, -5}), (Rect{0, 10, 30, -5}));
  EXPECT_EQ(Union(kSquare, Rect{2, 8, 8, 2}), kSquare);
  EXPECT_EQ(Including(kSquare, Point{-1, 12}), (Rect{-1, 12, 10, 0}));
}

TEST(Rect, OverlapCountsTouching) {
  struct Case {
    Rect other;
    bool overlaps;
  };
  const Case cases[] = {
      {{5, 15, 15, 5}, true},      // crossing
      {{2, 8, 8, 2}, true},        // inside
      {{10, 10, 20, 0}, true},     // sharing the right side
      {{10, 20, 20, 10}, true},    // touching at the top-right corner
      {{0, 0, 10, -10}, true},     // sharing the bottom side
      {{10.001, 10, 20, 0}, false},
      {{0, -0.001, 10, -10}, false},
      {{-20, 30, -10, 20}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(kSquare, c.other), c.overlaps) << c.other.left << "," << c.other.top;
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(Overlap(c.other, kSquare), c.overlaps);
  }
}

TEST(Rect, BordersAreInside) {
  struct Case {
    Point p;
    bool inside;
  };
  const Case cases[] = {
      {{5, 5}, true},   {{0, 5}, true},      {{10, 10}, true},  {{0, 0}, true},
      {{5, 10.001}, false}, {{-0.001, 5}, false}, {{5, -0.001}, false}, {{10.001, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Contains(kSquare, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, EmptyWhenWidthOrHeightIsNotAboveZero) {
  // Ordered comparisons with NaN are false, so emptiness has to mean "not above zero"; asking for
  // a width at or below zero would let NaN through.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Rect r;
    bool empty;
  };
  const Case cases[] = {
      {kSquare, false},
      {{0, 10, 0, 0}, true},     // no width
      {{0, 0, 10, 0}, true},     // no height
      {{0, 0, 10, 10}, true},    // top below bottom
      {{10, 10, 0, 0}, true},    // right left of left
      {{0, 10, kNaN, 0}, true},
      {{0, 1e-9, 1e-9, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEmpty(c.r), c.empty) << c.r.left << "," << c.r.top << "," << c.r.right;
}

TEST(Rect, InsetMovesEverySideInwardsAndNegativeAmountsGrow) {
  // With y up, the top falls from 10 to 7 and the bottom rises from 0 to 3.
  EXPECT_EQ(Inset(kSquare, 2, 3), (Rect{2, 7, 8, 3}));
  EXPECT_EQ(Inset(kSquare, -2, -3), (Rect{-2, 13, 12, -3}));
  EXPECT_EQ(Outset(kSquare, 1.5), (Rect{-1.5, 11.5, 11.5, -1.5}));
  // Insetting past the middle turns the rectangle inside out: empty.
  EXPECT_TRUE(IsEmpty(Inset(kSquare, 6, 0)));
  EXPECT_FALSE(IsEmpty(Inset(kSquare, 4.9, 4.9)));
}

}  // namespace
