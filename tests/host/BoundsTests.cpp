// Bounds of art: tight boxes of the geometry, with and without a matrix.
#include "HostTest.h"

namespace host_tests {
namespace {

class BoundsTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();

  AIRealRect Bounds(AIArtHandle a, const AIRealMatrix* matrix = nullptr) {
    AIRealRect r{-1, -1, -1, -1};
    EXPECT_EQ(art->GetArtBounds(a, matrix, kNoStrokeBounds, &r), kNoErr);
    return r;
  }
};

void ExpectRect(const AIRealRect& r, double left, double top, double right, double bottom) {
  EXPECT_NEAR(r.left, left, 1e-9);
  EXPECT_NEAR(r.top, top, 1e-9);
  EXPECT_NEAR(r.right, right, 1e-9);
  EXPECT_NEAR(r.bottom, bottom, 1e-9);
}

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

}  // namespace
}  // namespace host_tests
