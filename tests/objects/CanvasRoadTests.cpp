// Geometry beyond the canvas: the host refuses a transformation whose
// result is not finite or lies beyond ±8191.5 pt, and the art stays.
#include "ObjectRoad.h"

namespace objects_test {
namespace {

using Canvas = ObjectRoad;

TEST_F(Canvas, AnAlignmentOffTheCanvasLeavesTheArt) {
  AIArtHandle box = Rect(doc->FirstLayer(), {0, 50, 100, 0}, "box", "a");
  Rect(doc->FirstLayer(), {200, 50, 300, 0}, "key", "k");
  for (const double offset : {1e308, 9000.0}) {
    SCOPED_TRACE(offset);
    Panel("alignObjects", {{"tagSearch", "a"}, {"keyArt", "k"}, {"anchorPoint", "L"}, {"absOffset", offset}});
    EXPECT_RECT(Bounds(box), 0, 50, 100, 0);
  }
  Panel("alignObjects", {{"tagSearch", "a"}, {"keyArt", "k"}, {"anchorPoint", "L"}});
  EXPECT_RECT(Bounds(box), 200, 50, 300, 0);
}

}  // namespace
}  // namespace objects_test
