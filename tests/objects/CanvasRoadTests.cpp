// Geometry beyond the canvas: the host refuses a transformation whose
// result is not finite or lies beyond ±8191.5 pt, and the art stays.
#include "ObjectRoad.h"
#include "model/PathShapes.h"

namespace objects_test {
namespace {

using Canvas = ObjectRoad;

// Moves, scales and aligns art towards the edge of the canvas and checks both the reply and the
// final bounds. Each command goes through the panel road, and the tests then read the geometry
// back from the document. A refused object must keep its old place, a group moves as a whole or
// not at all, and a command over several objects reports whether none or just some were refused.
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
  // The right edge at 8100 leaves 91.5 pt to the limit, so a move by 100 is refused and one by 50
  // is accepted.
  AIArtHandle far = doc->AddRect(group, {8000, 50, 8100, 0}, "far");
  EXPECT_EQ(Panel("translate", {{"tagSearch", "g"}, {"deltaX", 100}}).value("error", ""), "Can't move objects");
  Panel("transform", {{"tagSearch", "g"}, {"scale", 1.1}});
  // The near leaf fits after either command, so finding it at 0 shows that it was put back. The
  // tolerance allows for rounding on the way there and back.
  EXPECT_RECT_NEAR(Bounds(near), 0, 50, 100, 0, 1e-9);
  EXPECT_RECT_NEAR(Bounds(far), 8000, 50, 8100, 0, 1e-9);
  // The same group still moves when each leaf fits, so the refusals left nothing behind that
  // blocks it.
  Panel("translate", {{"tagSearch", "g"}, {"deltaX", 50}});
  EXPECT_RECT(Bounds(far), 8050, 50, 8150, 0);
}

TEST_F(Canvas, RefusedMovesAnswerAnErrorWhenNoneMovedAndAWarningWhenSomeDid) {
  AIArtHandle near = Rect(doc->FirstLayer(), {0, 50, 100, 0}, "near", "both");
  AIArtHandle far = Rect(doc->FirstLayer(), {8000, 50, 8100, 0}, "far", "both");
  doc->Tag(far, "far");
  Rect(doc->FirstLayer(), {200, 50, 300, 0}, "key", "k");
  struct Case {
    const char* command;
    json payload;
    const char* key;  // "error", "warning" or null for a plain success
    const char* text;
    double nearLeft;  // where "near" and "far" are afterwards
    // The default is the starting place, so a row that omits it expects "far" to have been
    // refused.
    double farLeft = 8000;
  };
  // Moving "far" by 500 would end at 8600, past the limit, while 10 ends at 8110 and fits. Scaling
  // by 4 works about each object's own centre: "near" spans 50 ± 200 and starts at -150, but "far"
  // would reach 8250. The alignment puts both left edges at 200 + 9000, so neither moves and the
  // reply is an error.
  const Case cases[] = {
      {"translate", {{"tagSearch", "far"}, {"deltaX", 500}}, "error", "Can't move objects", 0},
      {"translate", {{"tagSearch", "both"}, {"deltaX", 500}}, "warning", "Some objects could not be moved", 500},
      {"translate", {{"tagSearch", "both"}, {"deltaX", 10}}, nullptr, nullptr, 10, 8010},
      {"transform", {{"tagSearch", "far"}, {"deltaX", 500}, {"useGlobalRuler", true}}, "error",
       "Can't transform objects", 0},
      {"transform", {{"tagSearch", "both"}, {"scale", 4}, {"anchorPoint", "c"}}, "warning",
       "Some objects could not be transformed", -150},
      {"alignObjects", {{"tagSearch", "both"}, {"keyArt", "k"}, {"anchorPoint", "L"}, {"absOffset", 9000}}, "error",
       "Can't move objects", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.dump());
    // Both paths are rebuilt for each row, since an accepted move in one row would shift the start
    // of the next.
    doc->Model(near).data = hostapp::RectanglePath({0, 50, 100, 0});
    doc->Model(far).data = hostapp::RectanglePath({8000, 50, 8100, 0});
    const json reply = Panel(c.command, c.payload);
    // Both keys are checked in each row, so a warning must not come with an error, and a plain
    // success has neither.
    for (const char* key : {"error", "warning"}) {
      if (c.key != nullptr && std::string(c.key) == key) {
        EXPECT_EQ(reply.value(key, ""), c.text) << reply;
      } else {
        EXPECT_FALSE(reply.contains(key)) << reply;
      }
    }
    EXPECT_NEAR(Bounds(near).left, c.nearLeft, 1e-9);
    EXPECT_RECT_NEAR(Bounds(far), c.farLeft, 50, c.farLeft + 100, 0, 1e-9);
  }
}

}  // namespace
}  // namespace objects_test
