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

TEST_F(Canvas, ARefusedLeafLeavesItsWholeGroup) {
  // The group's leaves are transformed one by one; when a later one is
  // refused the earlier ones go back.
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  doc->Tag(group, "g");
  AIArtHandle near = doc->AddRect(group, {0, 50, 100, 0}, "near");
  AIArtHandle far = doc->AddRect(group, {8000, 50, 8100, 0}, "far");
  EXPECT_FALSE(Panel("translate", {{"tagSearch", "g"}, {"deltaX", 100}}).contains("error"));
  Panel("transform", {{"tagSearch", "g"}, {"scale", 1.1}});
  EXPECT_RECT_NEAR(Bounds(near), 0, 50, 100, 0, 1e-9);
  EXPECT_RECT_NEAR(Bounds(far), 8000, 50, 8100, 0, 1e-9);
  Panel("translate", {{"tagSearch", "g"}, {"deltaX", 50}});
  EXPECT_RECT(Bounds(far), 8050, 50, 8150, 0);
}

}  // namespace
}  // namespace objects_test
