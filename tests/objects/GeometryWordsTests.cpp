// The anchor, alignment and paint-order vocabulary of payloads.
#include <gtest/gtest.h>

#include <limits>

#include "objects/AnchorNames.h"
#include "objects/RectMath.h"

namespace {

// Checks tables of words against the points, directions, alignment codes and paint orders they
// stand for, plus the sign helper. The anchor point and alignment calls read the same names, so
// one table covers them, with the point taken in both modes. The rectangle is 40 x 80 with its
// centre at (30, 60), and no horizontal position equals a vertical one, so swapped axes would
// show.
const AIRealRect kRect{10, 100, 50, 20};  // left, top, right, bottom

// The two modes differ only for the document origin and for unknown names; the alignment code does
// not depend on the mode.
struct AnchorCase {
  const char* name;
  double moveH, moveV;        // mode "move"
  double distortH, distortV;  // mode "distort"
  uint32_t alignment;
};

}  // namespace

TEST(AnchorNames, EveryFamilyInBothModes) {
  const AnchorCase cases[] = {
      {"TL", 10, 100, 10, 100, 0},
      {"lt", 10, 100, 10, 100, 0},
      {"TopLeft", 10, 100, 10, 100, 0},
      {"L", 10, 60, 10, 60, 1},
      {"cl", 10, 60, 10, 60, 1},
      {"LEFT", 10, 60, 10, 60, 1},
      {"BL", 10, 20, 10, 20, 2},
      {"bottomleft", 10, 20, 10, 20, 2},
      {"T", 30, 100, 30, 100, 3},
      {"Top", 30, 100, 30, 100, 3},
      {"C", 30, 60, 30, 60, 4},
      {"center", 30, 60, 30, 60, 4},
      {"Cc", 30, 60, 30, 60, 4},
      {"B", 30, 20, 30, 20, 5},
      {"BottomCenter", 30, 20, 30, 20, 5},
      {"TR", 50, 100, 50, 100, 6},
      {"rt", 50, 100, 50, 100, 6},
      {"R", 50, 60, 50, 60, 7},
      {"RC", 50, 60, 50, 60, 7},
      {"BR", 50, 20, 50, 20, 8},
      {"rb", 50, 20, 50, 20, 8},
      // Document origin: the corner when moving, the origin when matching.
      {"DO", 10, 100, 0, 0, 4},
      {"documentOrigin", 10, 100, 0, 0, 4},
      // Not names: the corner when moving, the centre when matching.
      {"BOTTOM", 10, 100, 30, 60, 4},
      {"", 10, 100, 30, 60, 4},
      {"TLX", 10, 100, 30, 60, 4},
  };
  // Letter case is ignored, but the spelling must be a listed one: "BOTTOM" is unknown though "B"
  // and "Top" are names.
  for (const AnchorCase& c : cases) {
    const AIRealPoint move = AnchorPoint(kRect, c.name, "move");
    const AIRealPoint distort = AnchorPoint(kRect, c.name, "distort");
    EXPECT_EQ(move.h, c.moveH) << c.name;
    EXPECT_EQ(move.v, c.moveV) << c.name;
    EXPECT_EQ(distort.h, c.distortH) << c.name;
    EXPECT_EQ(distort.v, c.distortV) << c.name;
    EXPECT_EQ(AlignmentFromName(c.name), c.alignment) << c.name;
  }
}

TEST(AnchorNames, ModeIsExactAndDirectionsUseTheMoveRule) {
  // "Move" is not "move": it behaves as "distort".
  EXPECT_EQ(AnchorPoint(kRect, "DO", "Move").h, 0);
  // 60 is the centre; the "move" fallback would have given the top, 100.
  EXPECT_EQ(AnchorPoint(kRect, "nothing", "Move").v, 60);

  const struct {
    const char* name;
    double fx, fy;
  } directions[] = {{"TL", -1, 1}, {"C", 0, 0}, {"BR", 1, -1}, {"b", 0, -1}, {"R", 1, 0}, {"DO", -1, 1}, {"?", -1, 1}};
  // -1 is left and 1 is right, 1 is up and -1 is down. Unknown names point to the top left, the
  // corner that "move" falls back to.
  for (const auto& d : directions) {
    const AIRealPoint p = AnchorDirection(d.name);
    EXPECT_EQ(p.h, d.fx) << d.name;
    EXPECT_EQ(p.v, d.fy) << d.name;
  }
}

TEST(PaintOrderWords, ExactWordsOnly) {
  EXPECT_EQ(PaintOrderFromName("above"), 1);
  EXPECT_EQ(PaintOrderFromName("below"), 2);
  EXPECT_EQ(PaintOrderFromName("insideOnTop"), 3);
  EXPECT_EQ(PaintOrderFromName("insideOnBottom"), 4);
  EXPECT_EQ(PaintOrderFromName("aboveAll"), 5);
  EXPECT_EQ(PaintOrderFromName("belowAll"), 6);
  // Unlike anchors, these words are case-sensitive and not trimmed; whatever does not match gives
  // 0.
  for (const char* other : {"AboveAll", "Above", "", "inside", "above "})
    EXPECT_EQ(PaintOrderFromName(other), 0) << other;
}

TEST(RectMath, SignOfZeroAndNaNIsZero) {
  EXPECT_EQ(Sign(-0.5), -1.0);
  EXPECT_EQ(Sign(3), 1.0);
  EXPECT_EQ(Sign(0.0), 0.0);
  // Both zeros compare equal, so this does not tell which one is returned.
  EXPECT_EQ(Sign(-0.0), 0.0);
  // NaN is unequal to everything, so this would fail if it were passed through.
  EXPECT_EQ(Sign(std::numeric_limits<double>::quiet_NaN()), 0.0);
}
