// The grid sizes and artboard orders of rearranged artboards.
#include <gtest/gtest.h>

#include "objects/RearrangeArtboards.h"

namespace {

TEST(ArtboardGrid, TheKeyThatFixesALineWins) {
  struct Case {
    int32_t count, first, second, firstSide, secondSide;
  };
  const Case cases[] = {
      {5, 0, 0, 2, 3},   // ⌈√5⌉ = 3 along a line
      {5, 2, 4, 2, 4},   // the second side wins
      {5, 0, 10, 1, 5},  // capped at the count
      {5, 2, 0, 2, 3},   // only the first side given
      {5, 9, 0, 5, 1},
      {1, 0, 0, 1, 1},
      {10, -3, -1, 3, 4},
  };
  for (const Case& c : cases) {
    int32_t a = -1, b = -1;
    ASSERT_TRUE(ComputeGridSize(c.count, c.first, c.second, a, b)) << c.count;
    EXPECT_EQ(a, c.firstSide) << c.count << " " << c.first << " " << c.second;
    EXPECT_EQ(b, c.secondSide) << c.count << " " << c.first << " " << c.second;
  }
  int32_t a = 7, b = 7;
  EXPECT_FALSE(ComputeGridSize(0, 1, 1, a, b));
  EXPECT_EQ(a, 7);
}

TEST(ArtboardGrid, Permutations) {
  EXPECT_TRUE(IsArtboardPermutation({1, 0, 2}, 3));
  EXPECT_TRUE(IsArtboardPermutation({}, 0));
  EXPECT_FALSE(IsArtboardPermutation({0, 1}, 3));
  EXPECT_FALSE(IsArtboardPermutation({0, 0, 1}, 3));
  EXPECT_FALSE(IsArtboardPermutation({1, 2, 3}, 3));
  EXPECT_FALSE(IsArtboardPermutation({-1, 0, 1}, 3));
}

}  // namespace
