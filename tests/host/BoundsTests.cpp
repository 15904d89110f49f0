// Bounds of art: tight boxes of the geometry, with and without a matrix.
#include "HostTest.h"

#include <cmath>

namespace host_tests {
namespace {

class BoundsTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();

  AIRealRect Bounds(AIArtHandle a, const AIRealMatrix* matrix = nullptr, ai_int32 flags = kNoStrokeBounds) {
    AIRealRect r{-1, -1, -1, -1};
    EXPECT_EQ(art->GetArtBounds(a, matrix, flags, &r), kNoErr);
    return r;
  }
  AIRealRect Preview(AIArtHandle a) { return Bounds(a, nullptr, kPreviewBounds); }
};

TEST_F(BoundsTest, ARectangleMeasuresAsItself) {
  ExpectRect(Bounds(doc.AddRect(layer, {10, 80, 60, 20})), 10, 80, 60, 20);
}

TEST_F(BoundsTest, ACurveReachesBeyondItsAnchors) {
  // A half circle-like arc from (0,0) to (100,0) bulging up: the top of the
  // curve is at 75 for handles at height 100.
  AIArtHandle path = doc.AddPath(layer, {}, false);
  doc.Model(path).As<hostapp::PathData>()->segments = {
      {{0, 0}, {0, 0}, {0, 100}, false},
      {{100, 0}, {100, 100}, {100, 0}, false},
  };
  ExpectRect(Bounds(path), 0, 75, 100, 0);
}

TEST_F(BoundsTest, AMatrixIsAppliedBeforeMeasuring) {
  AIArtHandle rect = doc.AddRect(layer, {0, 20, 10, 0});
  const AIRealMatrix rotate90{0, 1, -1, 0, 0, 0};
  ExpectRect(Bounds(rect, &rotate90), -20, 10, 0, 0);
  AIArtHandle placed = doc.AddPlaced(layer, "/tmp/x.pdf", {0, 10, 10, 0});
  doc.Model(placed).As<hostapp::PlacedData>()->matrix = AIRealMatrix{2, 0, 0, 2, 5, 5};
  ExpectRect(Bounds(placed), 5, 25, 25, 5);
}

TEST_F(BoundsTest, GroupsMeasureTheirChildrenAndEmptyArtHasNoBounds) {
  AIArtHandle group = doc.AddGroup(layer);
  AIRealRect r{1, 2, 3, 4};
  EXPECT_EQ(art->GetArtBounds(group, nullptr, kPreviewBounds, &r), kBadParameterErr);
  EXPECT_EQ(r.left, 1);
  doc.AddRect(group, {0, 10, 10, 0});
  doc.AddRect(group, {50, 60, 70, 40});
  AIArtHandle guide = doc.AddRect(group, {-500, 500, 500, -500});
  doc.Model(guide).As<hostapp::PathData>()->guide = true;
  ExpectRect(Bounds(group), 0, 60, 70, 0);
}

TEST_F(BoundsTest, PreviewBoundsTakeTheStrokeAndGeometricBoundsDoNot) {
  // A closed rectangle with a 4 pt stroke: its square corners are miter
  // joins that reach exactly half the width out on both axes.
  AIArtHandle rect = doc.AddRect(layer, {10, 80, 60, 20});
  ExpectRect(Preview(rect), 10, 80, 60, 20);  // a new path is not stroked
  doc.Stroke(rect, 4);
  ExpectRect(Preview(rect), 8, 82, 62, 18);
  ExpectRect(Bounds(rect), 10, 80, 60, 20);
  // An open line with butt caps still grows by half the width on every side.
  AIArtHandle line = doc.AddPath(layer, {{0, 0}, {100, 0}}, false);
  doc.Stroke(line, 10);
  ExpectRect(Preview(line), -5, 5, 105, -5);
  ExpectRect(Bounds(line), 0, 0, 100, 0);
}

TEST_F(BoundsTest, ARotatedSquaresMiterTipsReachAlongTheDiagonals) {
  // The 10 pt square turned 45 degrees stands on its corner at the origin:
  // corners at (0, 0), (±5√2, 5√2) and (0, 10√2). A 2 pt stroke's miters
  // reach √2 beyond each corner along the diagonals.
  AIArtHandle square = doc.AddRect(layer, {0, 10, 10, 0});
  doc.Stroke(square, 2);
  const double angle = std::acos(-1.0) / 4;
  const AIRealMatrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
  ASSERT_EQ(transform->TransformArt(square, &turn, 1, kTransformObjects), kNoErr);
  const double r2 = std::sqrt(2.0);
  ExpectRect(Bounds(square), -5 * r2, 10 * r2, 5 * r2, 0, 1e-9);
  ExpectRect(Preview(square), -6 * r2, 11 * r2, 6 * r2, -r2, 1e-9);
}

TEST_F(BoundsTest, GroupsAndClipGroupsUniteTheirChildrenWithTheirStrokes) {
  AIArtHandle group = doc.AddGroup(layer);
  doc.Stroke(doc.AddRect(group, {0, 10, 10, 0}), 2);
  doc.AddRect(group, {20, 30, 30, 20});
  ExpectRect(Preview(group), -1, 30, 30, -1);
  ExpectRect(Bounds(group), 0, 30, 30, 0);

  // A clip group measures as all its children, the clip path among them:
  // what the clip shows is the plug-in's own measure.
  AIArtHandle clip = doc.AddClipGroup(layer);
  AIArtHandle mask = doc.AddRect(clip, {0, 10, 10, 0});
  doc.ClipMask(mask);
  doc.AddRect(clip, {-50, 50, 50, -50});
  ExpectRect(Bounds(clip), -50, 50, 50, -50);
  ExpectRect(Bounds(mask), 0, 10, 10, 0);
}

TEST_F(BoundsTest, ArtWithAMatrixMeasuresItsBoxThroughIt) {
  // A raster box of 10 x 20 turned a quarter and moved: (x, y) -> (-y + 100, x).
  AIArtHandle raster = doc.AddRaster(layer, {0, 20, 10, 0}, 10, 20);
  doc.SetMatrix(raster, {0, 1, -1, 0, 100, 0});
  ExpectRect(Bounds(raster), 80, 10, 100, 0);
  ExpectRect(Preview(raster), 80, 10, 100, 0);  // a box has no stroke
}

}  // namespace
}  // namespace host_tests
