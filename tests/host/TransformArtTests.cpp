// Transforming art in place: geometry, matrices of placed art, containers,
// and stroke widths under kScaleLines.
#include "HostTest.h"

#include <cmath>

#include "model/ArtTransform.h"

namespace host_tests {
namespace {

// Runs TransformArt on single art and on containers, then reads the results back as bounds,
// matrices and stroke widths. Paths are expected to have their points moved, while placed art,
// text and symbols take the transform into their own matrix. The flags choose between geometry and
// line widths, and the line scale is a separate argument, not derived from the matrix. The refusal
// tests check the error and also that the art is as it was before.
class TransformArtTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();

  // The -1 values make a call that wrote nothing stand out, since no test here expects that
  // rectangle.
  AIRealRect Bounds(AIArtHandle a, ai_int32 flags) {
    AIRealRect r{-1, -1, -1, -1};
    EXPECT_EQ(art->GetArtBounds(a, nullptr, flags, &r), kNoErr);
    return r;
  }
  double StrokeWidth(AIArtHandle path) { return hostapp::PathStyleOf(*doc.Model(path).style).strokeWidth; }
};

// Scales by 3 about the origin, so a corner at (0, 0) stays put and the expected values are plain
// multiples of 3.
constexpr AIRealMatrix kTriple{3, 0, 0, 3, 0, 0};

TEST_F(TransformArtTest, FlagsDecideWhetherGeometryAndStrokeWidthsScale) {
  // A 10 pt square with a 2 pt stroke, scaled three times with line scale 3.
  struct Case {
    const char* what;
    ai_int32 flags;
    double side;   // of the square afterwards
    double width;  // of its stroke
  };
  const Case cases[] = {
      {"objects only", kTransformObjects, 30, 2},
      {"objects and lines", kTransformObjects | kScaleLines, 30, 6},
      {"the plug-in's full set (29)", kTransformObjects | kTransformFillPatterns | kTransformStrokePatterns | kScaleLines,
       30, 6},
      {"lines only", kScaleLines, 10, 6},
  };
  // Matrix and line scale are the same in each round and only the flags differ. Each round has its
  // own square, so scales do not build up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AIArtHandle square = doc.AddRect(layer, {0, 10, 10, 0});
    doc.Stroke(square, 2);
    ASSERT_EQ(transform->TransformArt(square, &kTriple, 3, c.flags), kNoErr);
    EXPECT_DOUBLE_EQ(StrokeWidth(square), c.width);
    ExpectRect(Bounds(square, kNoStrokeBounds), 0, c.side, c.side, 0);
    // Preview bounds reach half the stroke width beyond the geometry on each side. A side of 30
    // with a width of 6 gives -3 to 33; with lines only, a side of 10 gives -3 to 13.
    const double half = c.width / 2;
    ExpectRect(Bounds(square, kPreviewBounds), -half, c.side + half, c.side + half, -half);
  }
}

TEST_F(TransformArtTest, ContainersPassTheMatrixToEverythingInside) {
  AIArtHandle group = doc.AddGroup(layer);
  AIArtHandle path = doc.AddPath(group, {{1, 1}, {2, 3}}, false);
  doc.Stroke(path, 1);
  AIArtHandle compound = doc.AddCompoundPath(group);
  AIArtHandle member = doc.AddRect(compound, {0, 1, 1, 0});
  AIArtHandle placed = doc.AddPlaced(group, "/tmp/logo.pdf", {0, 10, 10, 0});
  // The rectangle given to AddPlaced is in the art's own space. This matrix puts it at 5 to 15,
  // which the scale then turns into 15 to 45.
  doc.SetMatrix(placed, {1, 0, 0, 1, 5, 5});
  AIArtHandle text = doc.AddTextFrame(group, "Hi", {7, 8});
  AIArtHandle symbol = doc.AddArt(group, kSymbolArt);

  ASSERT_EQ(transform->TransformArt(group, &kTriple, 3, kTransformObjects | kScaleLines), kNoErr);
  const auto& segments = doc.Model(path).As<hostapp::PathData>()->segments;
  // The second point (2, 3) becomes (6, 9).
  EXPECT_DOUBLE_EQ(segments[1].anchor.h, 6);
  EXPECT_DOUBLE_EQ(segments[1].anchor.v, 9);
  EXPECT_DOUBLE_EQ(StrokeWidth(path), 3);
  ExpectRect(Bounds(member, kNoStrokeBounds), 0, 3, 3, 0);
  // The placed matrix moves by (5, 5) first, then triples: tx = ty = 15.
  ExpectRect(Bounds(placed, kNoStrokeBounds), 15, 45, 45, 15);
  const AIRealMatrix& textMatrix = doc.Model(text).As<hostapp::TextFrameData>()->matrix;
  EXPECT_DOUBLE_EQ(textMatrix.a, 3);
  // The text starts at (7, 8), and its position is held in the matrix, so tripling gives (21, 24).
  EXPECT_DOUBLE_EQ(textMatrix.tx, 21);
  EXPECT_DOUBLE_EQ(textMatrix.ty, 24);
  EXPECT_DOUBLE_EQ(doc.Model(symbol).As<hostapp::SymbolData>()->matrix.d, 3);
}

TEST_F(TransformArtTest, RotationsAccumulate) {
  // Two eighth turns are a quarter turn: (x, y) -> (-y, x).
  AIArtHandle rect = doc.AddRect(layer, {0, 10, 20, 0});
  // acos(-1) is pi, so the angle is pi / 4.
  const double angle = std::acos(-1.0) / 4;
  const AIRealMatrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
  ASSERT_EQ(transform->TransformArt(rect, &turn, 1, kTransformObjects), kNoErr);
  ASSERT_EQ(transform->TransformArt(rect, &turn, 1, kTransformObjects), kNoErr);
  // The corner (20, 10) goes to (-10, 20), so a 20 by 10 rectangle becomes 10 wide and 20 high,
  // left of the origin. The tolerance absorbs the rounding of sine and cosine.
  ExpectRect(Bounds(rect, kNoStrokeBounds), -10, 20, 0, 0, 1e-9);

  AIArtHandle placed = doc.AddPlaced(layer, "/tmp/a.pdf", {0, 10, 20, 0});
  ASSERT_EQ(transform->TransformArt(placed, &turn, 1, kTransformObjects), kNoErr);
  ASSERT_EQ(transform->TransformArt(placed, &turn, 1, kTransformObjects), kNoErr);
  // Two turns must multiply into one quarter-turn matrix, (0, 1, -1, 0); replacing the matrix
  // instead would leave an eighth turn.
  const AIRealMatrix& m = doc.Model(placed).As<hostapp::PlacedData>()->matrix;
  EXPECT_NEAR(m.a, 0, 1e-12);
  EXPECT_NEAR(m.b, 1, 1e-12);
  EXPECT_NEAR(m.c, -1, 1e-12);
  EXPECT_NEAR(m.d, 0, 1e-12);
}

TEST_F(TransformArtTest, RefusalsChangeNothing) {
  AIArtHandle rect = doc.AddRect(layer, {0, 10, 10, 0});
  const AIRealMatrix notFinite{std::nan(""), 0, 0, 1, 0, 0};
  EXPECT_EQ(transform->TransformArt(rect, nullptr, 1, kTransformObjects), kBadParameterErr);
  EXPECT_EQ(transform->TransformArt(rect, &notFinite, 1, kTransformObjects), kBadParameterErr);
  doc.LockLayer(layer);
  EXPECT_EQ(transform->TransformArt(rect, &kTriple, 1, kTransformObjects), kArtLockedErr);
  ExpectRect(Bounds(rect, kNoStrokeBounds), 0, 10, 10, 0);
  // With the lock gone, the disposed handle is the only reason left for the last call to be
  // refused.
  doc.LockLayer(layer, false);
  ASSERT_EQ(art->DisposeArt(rect), kNoErr);
  EXPECT_EQ(transform->TransformArt(rect, &kTriple, 1, kTransformObjects), kStaleHandleErr);
}

TEST_F(TransformArtTest, WithoutTheObjectsFlagAContainerKeepsItsContents) {
  // The plug-in transforms each leaf with the line scale, then each group
  // with the same flags less 1: the strokes must scale once.
  AIArtHandle group = doc.AddGroup(layer);
  AIArtHandle path = doc.AddRect(group, {0, 10, 10, 0});
  doc.Stroke(path, 1);
  ASSERT_EQ(transform->TransformArt(path, &kTriple, 3, kTransformObjects | kScaleLines | 32 | 64), kNoErr);
  // Without kTransformObjects the group passes nothing down, not even the line scale: the width
  // stays 3 instead of 9 and the side 30 instead of 90. A path called directly with kScaleLines
  // alone does scale its stroke, as the flags test shows.
  ASSERT_EQ(transform->TransformArt(group, &kTriple, 3, kScaleLines | kTransformFillPatterns), kNoErr);
  EXPECT_DOUBLE_EQ(StrokeWidth(path), 3);
  ExpectRect(Bounds(path, kNoStrokeBounds), 0, 30, 30, 0);
}

TEST_F(TransformArtTest, ResultsOffTheCanvasOrFlatAreRefused) {
  // A real editor refuses a scale of 0 and keeps art within ±8191.5 pt.
  AIArtHandle group = doc.AddGroup(layer);
  AIArtHandle rect = doc.AddRect(group, {0, 10, 10, 0});
  AIArtHandle placed = doc.AddPlaced(group, "/tmp/a.pdf", {0, 10, 10, 0});
  doc.Stroke(rect, 1);
  struct Case {
    const char* what;
    AIRealMatrix matrix;
    AIReal lineScale;
    AIErr expected;
  };
  // The square ends at 10, so moving it by 8182 reaches 8192, just over the limit of 8191.5. With
  // 1e300 the corners land at a finite 1e301, but the product of the two scales overflows a
  // double; the answer must still be the off-canvas error.
  const Case cases[] = {
      {"scale 0", {0, 0, 0, 1, 0, 0}, 0, kBadParameterErr},
      {"to x = 1e308", {1, 0, 0, 1, 1e308, 0}, 1, kTransformOffCanvasErr},
      {"past the right edge", {1, 0, 0, 1, 8182, 0}, 1, kTransformOffCanvasErr},
      {"placed corner past the bottom", {1, 0, 0, 1, 0, -8192}, 1, kTransformOffCanvasErr},
      {"overflowing scale", {1e300, 0, 0, 1e300, 0, 0}, 1, kTransformOffCanvasErr},
      {"infinite line scale", {1, 0, 0, 1, 0, 0}, INFINITY, kBadParameterErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(transform->TransformArt(group, &c.matrix, c.lineScale, kTransformObjects | kScaleLines), c.expected);
    // Both members are checked because a refusal has to cover the whole group: none may have moved
    // or had its stroke scaled when the error comes back.
    ExpectRect(Bounds(rect, kNoStrokeBounds), 0, 10, 10, 0);
    ExpectRect(Bounds(placed, kNoStrokeBounds), 0, 10, 10, 0);
    EXPECT_DOUBLE_EQ(StrokeWidth(rect), 1);
  }
  // 8181.5 + 10 is exactly 8191.5, so the limit itself is allowed. The stroke of 1 reaches half a
  // point further, which shows that the geometry is measured without it.
  const AIRealMatrix toEdge{1, 0, 0, 1, 8181.5, 0};
  EXPECT_EQ(transform->TransformArt(group, &toEdge, 1, kTransformObjects), kNoErr);
  ExpectRect(Bounds(rect, kNoStrokeBounds), 8181.5, 10, 8191.5, 0);
}

}  // namespace
}  // namespace host_tests
