// Fitting art into frames: the five methods, the nine alignments and
// turned targets, with numbers worked out by hand.
#include <numbers>

#include "ObjectKit.h"
#include "model/Dictionary.h"
#include "objects/ArtTransforms.h"
#include "objects/Fitting.h"
#include "objects/FrameArt.h"
#include "objects/ObjectAttributes.h"

namespace objects_test {
namespace {

// Builds small art, fits, turns, clips or groups it, and compares the resulting bounds with
// hand-worked rectangles. Fitting scales first and aligns second, so the expected rectangles
// follow from a scale ratio and then a column and row. A turn is recorded in the art's dictionary,
// and fitting into turned art reads that record back to recover the upright frame. Tests of
// turning therefore attach a dictionary before the first rotation. The 30 degree angle makes width
// and height mix unequally, which would show a swapped sine and cosine.
constexpr double kSixth = std::numbers::pi / 6;

class Fitting : public ObjectKit {
 protected:
  // A 40 x 20 rectangle at the origin.
  AIArtHandle Art() { return doc->AddRect(doc->FirstLayer(), {0, 20, 40, 0}); }
  // Replaces any dictionary the art has with an empty one. Call it before rotating, or the angle
  // has nowhere to be stored.
  AIArtHandle WithDictionary(AIArtHandle art) {
    doc->Model(art).dictionary = std::make_unique<hostapp::Dictionary>();
    return art;
  }
};

// The art is 40 x 20. Fill takes the larger ratio, 5, giving 200 x 100, which overflows the frame
// by 25 above and below; fit takes 2.5, giving 100 x 50. Bounds scales each axis by its own ratio.
// The unknown method 17 behaves like the original size, and alignment 4 centres every result on
// (200, 275).
TEST_F(Fitting, MethodsScaleAboutTheCentreThenAlign) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine, sAIDictionary, sAIPath, sAILayer);
  const AIRealRect frame{100, 300, 300, 250};  // 200 x 50: ratios 5 and 2.5
  const struct {
    uint32_t method;
    AIRealRect expected;
  } cases[] = {
      {kFitOriginal, {180, 285, 220, 265}}, {kFitFill, {100, 325, 300, 225}}, {kFitFit, {150, 300, 250, 250}},
      {kFitBounds, {100, 300, 300, 250}},   {kFitNone, {180, 285, 220, 265}}, {17, {180, 285, 220, 265}},
  };
  for (const auto& c : cases) {
    AIArtHandle art = Art();
    ASSERT_TRUE(FitArtIntoRect(art, frame, c.method, 4, true)) << c.method;
    const AIRealRect& e = c.expected;
    EXPECT_RECT_NEAR(Bounds(art), e.left, e.top, e.right, e.bottom, 1e-9);
  }
}

// The code is column * 3 + row, columns from the left and rows from the top. Code 5 is the middle
// column, bottom row: left = 100 + (200 - 40) / 2 = 180, bottom = 250. Code 9 is past the last
// cell, so the art keeps its place, yet the call still succeeds.
TEST_F(Fitting, AlignmentCodesPickColumnAndRow) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine, sAIDictionary, sAIPath, sAILayer);
  const AIRealRect frame{100, 300, 300, 250};
  const struct {
    uint32_t alignment;
    AIRealRect expected;
  } cases[] = {
      {0, {100, 300, 140, 280}}, {1, {100, 285, 140, 265}}, {2, {100, 270, 140, 250}},
      {3, {180, 300, 220, 280}}, {5, {180, 270, 220, 250}}, {6, {260, 300, 300, 280}},
      {7, {260, 285, 300, 265}}, {8, {260, 270, 300, 250}}, {9, {0, 20, 40, 0}},
  };
  for (const auto& c : cases) {
    AIArtHandle art = Art();
    ASSERT_TRUE(FitArtIntoRect(art, frame, kFitOriginal, c.alignment, false)) << c.alignment;
    const AIRealRect& e = c.expected;
    EXPECT_RECT_NEAR(Bounds(art), e.left, e.top, e.right, e.bottom, 1e-9);
  }
}

// A width of 0 gives no usable ratio, so 1 stands in for it and the height alone sets the scale of
// 2.5. Art with no extent at all, the empty group, is refused.
TEST_F(Fitting, ZeroWidthArtKeepsAScaleOfOneAcross) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine, sAIDictionary, sAIPath, sAILayer);
  AIArtHandle line = doc->AddPath(doc->FirstLayer(), {{10, 0}, {10, 20}}, false);
  ASSERT_TRUE(FitArtIntoRect(line, {100, 300, 300, 250}, kFitFill, 4, true));
  EXPECT_RECT_NEAR(Bounds(line), 200, 300, 200, 250, 1e-9);  // max(1, 50 / 20)
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer());
  EXPECT_FALSE(FitArtIntoRect(empty, {0, 1, 1, 0}, kFitFit, 4, true));
}

TEST_F(Fitting, TurnedTargetsGiveTheirUnturnedFrame) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine, sAIDictionary, sAIPath, sAILayer);
  AIArtHandle target = WithDictionary(Art());
  ASSERT_TRUE(RotateArtAboutCenter(target, kSixth, true));
  // 40 x 20 turned by 30 degrees about (20, 10).
  const double halfWidth = (40 * std::cos(kSixth) + 20 * std::sin(kSixth)) / 2;
  const double halfHeight = (40 * std::sin(kSixth) + 20 * std::cos(kSixth)) / 2;
  EXPECT_RECT_NEAR(Bounds(target), 20 - halfWidth, 10 + halfHeight, 20 + halfWidth, 10 - halfHeight, 1e-9);
  AIRealRect frame;
  // The bounds of the turned target are about 44.6 x 37.3, so the 40 x 20 frame can only come from
  // undoing the recorded angle.
  ASSERT_TRUE(GetArtFrame(target, frame, true));
  EXPECT_RECT_NEAR(frame, 0, 20, 40, 0, 1e-4);                // the stored angle has 6 decimals
  EXPECT_EQ(doc->Model(target).parent->children.size(), 1u);  // the measuring copy is gone

  // "fit" makes a 10 x 10 square 20 x 20 inside the frame, then turns it
  // with the target about the target's centre.
  AIArtHandle square = WithDictionary(doc->AddRect(doc->FirstLayer(), {100, 110, 110, 100}));
  ASSERT_TRUE(FitArtIntoArt(square, target, true, 0, kFitFit, 4, true));
  // A 20 x 20 square turned by an angle has a half extent of 20 * (cos + sin) / 2, here about
  // 13.66.
  const double half = 10 * (std::cos(kSixth) + std::sin(kSixth));
  EXPECT_RECT_NEAR(Bounds(square), 20 - half, 10 + half, 20 + half, 10 - half, 1e-4);
  // The fitted art records the angle it took from the target, so it can serve as a turned target
  // in its turn.
  EXPECT_NEAR(*ReadObjectAttributes(square).rotation, kSixth, 1e-6);

  AIArtHandle upright = doc->AddRect(doc->FirstLayer(), {100, 110, 110, 100});
  // With false the art is still sized by the unturned frame, 10 x 10 doubled to 20 x 20, but is
  // left upright.
  ASSERT_TRUE(FitArtIntoArt(upright, target, false, 0, kFitFit, 4, true));
  EXPECT_RECT_NEAR(Bounds(upright), 10, 20, 30, 0, 1e-4);
}

TEST_F(Fitting, RotationsAccumulate) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine, sAIDictionary, sAIPath, sAILayer);
  AIArtHandle art = WithDictionary(Art());
  ASSERT_TRUE(RotateArtAboutCenter(art, kSixth, false));
  ASSERT_TRUE(RotateArtAboutCenter(art, kSixth, false));
  // The stored value is the total, not the last turn: 30 + 30 = 60 degrees.
  EXPECT_NEAR(*ReadObjectAttributes(art).rotation, 2 * kSixth, 1e-6);
  // Without a dictionary the art turns and nothing is recorded.
  AIArtHandle plain = Art();
  ASSERT_TRUE(RotateArtAboutCenter(plain, std::numbers::pi / 2, false));
  // A quarter turn about (20, 10) swaps the sides: 20 wide and 40 high around the same centre.
  EXPECT_RECT_NEAR(Bounds(plain), 10, 30, 30, -10, 1e-9);
  EXPECT_FALSE(ReadObjectAttributes(plain).rotation);
  AIArtHandle none = nullptr;
  EXPECT_FALSE(RotateArtAboutCenter(none, 1, false));
}

TEST_F(Fitting, MatricesAboutAPoint) {
  NEEDS_SUITES(sAIRealMath);
  const AIRealMatrix scale = ScaleMatrixAboutPoint(2, 2, {10, 10});
  AIRealPoint p{20, 10}, q;
  sAIRealMath->AIRealMatrixXformPoint(&scale, &p, &q);
  // The fixed point is (10, 10): the distance of 10 across doubles to 20, while the distance of 0
  // upwards stays 0.
  EXPECT_EQ(q.h, 30);
  EXPECT_EQ(q.v, 10);
  AIRealMatrix shift;
  sAIRealMath->AIRealMatrixSetTranslate(&shift, 5, 7);
  // The matrix passed in carries an offset of (5, 7), but both offsets come out as 0, so a caller
  // can't count on its own translation being kept.
  const AIRealMatrix about = MakeMatrixAboutPoint(shift, {3, 4});
  EXPECT_EQ(about.tx, 0);  // a translation about any point is the identity
  EXPECT_EQ(about.ty, 0);
}

TEST_F(Fitting, FrameArtBuilders) {
  NEEDS_SUITES(sAIGroup, sAIShapeConstruction);
  AIArtHandle art = Art();
  AIArtHandle path = doc->AddRect(doc->FirstLayer(), {5, 15, 35, 5});
  AIArtHandle clip = ClipArtWithPath(art, path);
  ASSERT_NE(clip, nullptr);
  const hostapp::Art& group = doc->Model(clip);
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[0].get(), &doc->Model(path));  // the path on top clips
  EXPECT_TRUE(doc->Model(path).Has(kArtIsClipMask));

  AIArtHandle rect = MakeRectangleArt({0, 50, 60, 0});
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(doc->Model(rect).parent->children.back().get(), &doc->Model(rect));  // at the bottom
  EXPECT_RECT_NEAR(Bounds(MakeBoundsRectangle(art, true)), 0, 20, 40, 0, 1e-9);

  AIArtHandle one = Art();
  EXPECT_EQ(GroupArt({}), nullptr);
  // A single art comes back as it is, with no group around it, so callers must not assume that the
  // result is a group.
  EXPECT_EQ(GroupArt({one}), one);
  AIArtHandle two = Art();
  // The list sets the stacking order, first on top: "two" leads although it was made after "one".
  AIArtHandle grouped = GroupArt({two, one});
  ASSERT_NE(grouped, nullptr);
  EXPECT_EQ(doc->Model(grouped).children.front().get(), &doc->Model(two));
}

}  // namespace
}  // namespace objects_test
