// Area and path text move with their shape: the commands that move art
// carry the frame's shape and its laid-out glyphs along, and artboard
// copies leave no frame behind on the source.
#include "ObjectRoad.h"
#include "text/Outlines.h"

namespace objects_test {
namespace {

class TextFrameMoves : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    area = doc->AddAreaText(doc->FirstLayer(), {0, 100, 200, 0}, "Hello", "area");
    onPath = doc->AddPathText(doc->FirstLayer(), {{0, -100}, {200, -100}}, "Hello", "onPath");
    Rect(doc->FirstLayer(), {400, 50, 500, -150}, "key", "k");
  }
  // The glyph position is read from the laid-out text and not from the frame's bounds, so it
  // reveals a shape that moved without its text.
  double FirstGlyphX(AIArtHandle frame) {
    const auto glyphs = hostapp::LaidGlyphs(doc->Model(frame));
    EXPECT_FALSE(glyphs.empty());
    // An empty layout has already failed the test; returning 0 avoids calling front() on an empty
    // list.
    return glyphs.empty() ? 0 : glyphs.front().place->x;
  }
  AIArtHandle area = nullptr, onPath = nullptr;
};

TEST_F(TextFrameMoves, TranslateTransformAndAlignMoveTheShapeAndTheText) {
  struct Case {
    const char* command;
    json payload;
    double dx, dy;
  };
  // Aligning left moves a frame from x = 0 to the key square's left edge at 400, a shift that
  // holds only while the frames are still at 0. The other two commands shift by fixed amounts from
  // wherever the frames are by then.
  const Case cases[] = {
      // First, while both frames start at x = 0.
      {"alignObjects", {{"keyArt", "k"}, {"anchorPoint", "L"}}, 400, 0},
      {"translate", {{"deltaX", 100}, {"deltaY", -20}}, 100, -20},
      {"transform", {{"deltaX", 100}, {"deltaY", -20}, {"useGlobalRuler", true}}, 100, -20},
  };
  int moved = 0;
  for (const Case& c : cases) {
    for (AIArtHandle frame : {area, onPath}) {
      SCOPED_TRACE(std::string(c.command) + " " + doc->NameOf(frame));
      // Tags stay on the frames, so a new one for every move, "moved1" to "moved6", makes the
      // search find exactly one frame.
      const std::string tag = "moved" + std::to_string(++moved);
      doc->Tag(frame, tag);
      const AIRealRect before = Bounds(frame);
      const double glyphBefore = FirstGlyphX(frame);
      json payload = c.payload;
      payload["tagSearch"] = tag;
      const json reply = Panel(c.command, payload);
      EXPECT_FALSE(reply.contains("error")) << reply;
      EXPECT_RECT_NEAR(Bounds(frame), before.left + c.dx, before.top + c.dy, before.right + c.dx,
                       before.bottom + c.dy, 1e-9);
      EXPECT_NEAR(FirstGlyphX(frame), glyphBefore + c.dx, 1e-9);
    }
  }
}

TEST_F(TextFrameMoves, EachArtboardAddCopiesTheFrameOnce) {
  // Each round copies the same artboard. A copy left behind on it would be copied again in the
  // next round, doubling the count; done right, ten rounds add ten frames to the first.
  for (int add = 0; add < 10; ++add) {
    const json reply = Panel("editArtboards", {{"mode", "add"}, {"artboardName", "Artboard 1"}});
    ASSERT_FALSE(reply.contains("error")) << reply;
  }
  size_t areaFrames = 0;
  for (AIArtHandle art : ChildrenOf(doc->LayerGroup(doc->FirstLayer()))) {
    if (doc->NameOf(art) == "area") ++areaFrames;
  }
  EXPECT_EQ(areaFrames, 11u);  // doubling before: 1024
}

}  // namespace
}  // namespace objects_test
