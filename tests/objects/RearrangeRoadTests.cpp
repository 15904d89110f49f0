// "editArtboards" mode "rearrange", and an "add" the host refuses. The
// first artboard is {0, 100, 100, 0}; the numbers are worked out by hand.
#include "ObjectRoad.h"
#include "suites/ArtboardSuite.h"

namespace objects_test {
namespace {

// The first artboard is the anchor of the tests: layouts start from its top left corner, and the
// expected positions of the others are counted from there.
class Rearrange : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    // A 100 by 100 artboard replaces the default one to keep the sums simple.
    doc->Doc().artboards[0].bounds = {0, 100, 100, 0};
  }
  // The payload is taken by value, so the mode is added to a copy and the caller's json can be
  // reused.
  json Reply(json payload) {
    payload["mode"] = "rearrange";
    return Panel("editArtboards", payload);
  }
  void Boards(const std::vector<AIRealRect>& more) {
    for (const AIRealRect& r : more) doc->AddArtboard("b", r);
  }
  // The bounds are copied, so the list keeps the old positions after a command has moved the
  // artboards.
  std::vector<AIRealRect> Rects() const {
    std::vector<AIRealRect> rects;
    for (const auto& artboard : doc->Doc().artboards) rects.push_back(artboard.bounds);
    return rects;
  }
};

// The index counts from 0, while the "reorder" lists and the remarks in these tests number
// artboards from 1.
#define EXPECT_BOARD(index, l, t, r, b) EXPECT_RECT(ArtboardBounds(index), l, t, r, b)

TEST_F(Rearrange, RowsAndColumnsInBothDirections) {
  Boards({{500, 300, 600, 200}, {1000, 50, 1050, 0}});
  const std::vector<AIRealRect> start = Rects();
  struct Case {
    const char* layout;
    std::vector<AIRealRect> expected;
  };
  // No gap is sent, and the numbers show 20. By row the lefts are 0, then 100 + 20 = 120, then
  // 240. From right to left the second board ends at -20, and the 50 wide third starts at -140 -
  // 50 = -190. In the right to left column the boards share the right edge 100, which puts the
  // narrow one at 50. An unknown layout falls back to arranging by row without an error.
  const Case cases[] = {
      {"arrangeByRow", {{0, 100, 100, 0}, {120, 100, 220, 0}, {240, 100, 290, 50}}},
      {"rightToLeftArrangeByRow", {{0, 100, 100, 0}, {-120, 100, -20, 0}, {-190, 100, -140, 50}}},
      {"arrangeByColumn", {{0, 100, 100, 0}, {0, -20, 100, -120}, {0, -140, 50, -190}}},
      {"rightToLeftArrangeByColumn", {{0, 100, 100, 0}, {0, -20, 100, -120}, {50, -140, 100, -190}}},
      {"no such layout", {{0, 100, 100, 0}, {120, 100, 220, 0}, {240, 100, 290, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // The previous case moved the artboards, so the starting positions are put back first.
    for (size_t i = 0; i < start.size(); ++i) doc->Doc().artboards[i].bounds = start[i];
    const json reply = Reply({{"layout", c.layout}});
    EXPECT_EQ(reply, (json{{"eventType", "editArtboards"}, {"artboardName", ""}}));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const AIRealRect& e = c.expected[i];
      EXPECT_BOARD(i, e.left, e.top, e.right, e.bottom);
    }
  }
}

TEST_F(Rearrange, GridsFilledByRowAndByColumn) {
  Boards({{500, 300, 600, 200}, {700, 300, 800, 200}, {900, 300, 1000, 200}, {1100, 300, 1200, 200}});
  // Without rows or columns the command picks the grid itself. Boards of 100 with a gap of 10 step
  // by 110, so the third column starts at 220 and the second row at a top of 100 - 110 = -10.
  Reply({{"layout", "gridByRow"}, {"gap", 10}});
  // Three columns, two rows: 4 and 5 on the second row.
  EXPECT_BOARD(2, 220, 100, 320, 0);
  EXPECT_BOARD(3, 0, -10, 100, -110);
  EXPECT_BOARD(4, 110, -10, 210, -110);
  // The first artboard never leaves its corner, so this call gives the same result as it would
  // from the starting positions.
  Reply({{"layout", "gridByColumn"}, {"gap", 10}});
  // Three rows, two columns, filled column by column.
  EXPECT_BOARD(2, 0, -120, 100, -220);
  EXPECT_BOARD(3, 110, 100, 210, 0);
  EXPECT_BOARD(4, 110, -10, 210, -110);
  // Columns now run to the left, the fourth at -3 * 110 = -330. The fifth board wraps to the
  // second row and begins under the first again.
  Reply({{"layout", "rightToLeftGridByRow"}, {"rows", 2}, {"columns", 4}, {"gap", 10}});
  EXPECT_BOARD(3, -330, 100, -230, 0);
  EXPECT_BOARD(4, 0, -10, 100, -110);
  // More columns than artboards are accepted: all five stand in one row, the last at 4 * 110 =
  // 440.
  Reply({{"layout", "gridByRow"}, {"columns", 10}, {"gap", 10}});
  EXPECT_BOARD(4, 440, 100, 540, 0);
}

TEST_F(Rearrange, OrdersAndRowsOfDifferentHeights) {
  Boards({{500, 300, 600, 100}, {1000, 50, 1050, 0}});  // 2 is 200 high
  // The list holds artboard numbers in their new order. Artboard 2 comes first and takes the
  // corner at (0, 100) where artboard 1 stood.
  const json swapped = Reply({{"reorder", {2, 1, 3}}, {"layout", "gridByRow"}, {"columns", 2}});
  EXPECT_FALSE(swapped.contains("warning"));
  EXPECT_BOARD(1, 0, 100, 100, -100);
  EXPECT_BOARD(0, 120, 100, 220, 0);
  // The next row starts the gap below the lowest artboard so far.
  EXPECT_BOARD(2, 0, -120, 50, -170);
  // Refused are a list that is too short, a repeated number, a number below 1, and the extremes of
  // a 32-bit int. The lowest int is written as a subtraction because 2147483648 itself doesn't fit
  // in an int.
  for (const json& bad : {json{1, 2}, json{1, 1, 2}, json{0, 1, 2}, json{2147483647, 1, -2147483647 - 1}}) {
    const json reply = Reply({{"reorder", bad}});
    // A bad order is only a warning: the artboards are still arranged, in their natural order.
    EXPECT_EQ(reply["warning"], "Invalid artboards order") << bad;
    EXPECT_FALSE(reply.contains("error"));
    // Artboard 1, now at 120, is where the natural order starts.
    EXPECT_BOARD(1, 240, 100, 340, -100);
  }
}

TEST_F(Rearrange, ArtMovesAndIsSelectedWithItsArtboard) {
  Boards({{500, 300, 600, 200}, {400, 280, 550, 180}});  // 3 overlaps 2
  // Art lying on two artboards must move once. Artboard 2 goes from (500, 300) to (120, 100), so
  // this square shifts by (-380, -200); a second shift with artboard 3 would add (-160, -180).
  AIArtHandle onTwo = Rect(doc->FirstLayer(), {520, 280, 560, 240}, "on two");       // centre (540, 260): both
  AIArtHandle onThree = Rect(doc->FirstLayer(), {410, 200, 430, 190}, "on three");   // only 3
  AIArtHandle outside = Rect(doc->FirstLayer(), {2000, 10, 2010, 0}, "outside");
  Reply({{"selectArtwork", true}});
  EXPECT_BOARD(1, 120, 100, 220, 0);
  EXPECT_RECT(Bounds(onTwo), 140, 80, 180, 40);  // moved with 2 only
  EXPECT_BOARD(2, 240, 100, 390, 0);
  EXPECT_RECT(Bounds(onThree), 250, 20, 270, 10);
  // Art on no artboard neither moves nor gets selected.
  EXPECT_RECT(Bounds(outside), 2000, 10, 2010, 0);
  EXPECT_TRUE(doc->Model(onTwo).Has(kArtSelected));
  EXPECT_TRUE(doc->Model(onThree).Has(kArtSelected));
  EXPECT_FALSE(doc->Model(outside).Has(kArtSelected));

  // With includeArtwork off the artboards move alone, so the square keeps the place it got from
  // the first call.
  Reply({{"layout", "arrangeByColumn"}, {"includeArtwork", false}, {"selectArtwork", true}});
  EXPECT_BOARD(1, 0, -20, 100, -120);
  EXPECT_RECT(Bounds(onTwo), 140, 80, 180, 40);
}

TEST_F(Rearrange, AnArtboardPastTheCanvasKeepsItsArt) {
  // Thirteen letter-size artboards in a row need 8196 pt: the last one is
  // refused, and its art stays with it.
  doc->Doc().artboards[0].bounds = {0, 792, 612, 0};
  // The artboards start in a grid of four columns, 700 apart across and 900 apart down; the
  // integer division gives the row. Number 12 starts at {2100, -1008} and number 13 at {0, -1908}.
  for (int i = 1; i < 13; ++i) {
    const double left = (i % 4) * 700.0;
    const double top = 792 - (i / 4) * 900.0;
    doc->AddArtboard("b", {left, top, left + 612, top - 792});
  }
  const AIRealRect last = ArtboardBounds(12);
  AIArtHandle art = Rect(doc->FirstLayer(), {last.left + 100, last.top - 100, last.left + 200, last.top - 200}, "art");
  AIArtHandle onTwelfth = Rect(doc->FirstLayer(), {2200, -1108, 2300, -1208}, "twelfth");  // on {2100, -1008, …}
  // The refused artboard is no error for the command as a whole, and those before it keep their
  // new places.
  EXPECT_FALSE(Reply({}).contains("error"));
  // The step is 612 + 20 = 632, so the twelfth board starts at 11 * 632 = 6952 and still fits.
  EXPECT_BOARD(11, 6952, 792, 7564, 0);
  EXPECT_RECT(ArtboardBounds(12), last.left, last.top, last.right, last.bottom);
  EXPECT_RECT(Bounds(art), last.left + 100, last.top - 100, last.left + 200, last.top - 200);
  EXPECT_RECT(Bounds(onTwelfth), 7052, 692, 7152, 592);  // moved by (4852, 1800)
}

TEST_F(Rearrange, BadInputMovesNothing) {
  Boards({{500, 300, 600, 200}});
  // Each payload has one value of the wrong kind: text or a boolean for a number, a number for the
  // layout, and in the order a fraction, a number beyond 32 bits or a text. All must be refused
  // before any artboard moves.
  for (const json& payload : {json{{"reorder", "2,1"}}, json{{"reorder", {1.5, 1}}}, json{{"reorder", {3e9, 1}}},
                              json{{"reorder", {"1"}}}, json{{"rows", "2"}}, json{{"columns", true}},
                              json{{"layout", 1}}, json{{"gap", "10"}}}) {
    EXPECT_TRUE(Reply(payload)["error"].get<std::string>().starts_with("Invalid payload")) << payload;
    EXPECT_BOARD(1, 500, 300, 600, 200);
  }
  // When the host can't count its artboards the command reports one general error.
  host.App().FaultInjection().Fail(kAIArtboardSuite, "GetCount");
  EXPECT_EQ(Reply({})["error"], "Can't rearrange artboards");
}

TEST_F(Rearrange, AnAddTheHostRefusesLeavesNoArtboardBehind) {
  Rect(doc->FirstLayer(), {10, 90, 20, 80}, "art");
  // The first size is far beyond what the host can hold, and the second artboard would start at
  // 9000, off the canvas. The counts below prove that a refused artboard is removed again and that
  // no art was copied for it.
  for (const json& payload : {json{{"mode", "add"}, {"width", 1e308}},
                              json{{"mode", "add"}, {"x", 9000}, {"useGlobalRuler", true}}}) {
    EXPECT_EQ(Panel("editArtboards", payload)["error"], "Can't update an artboard") << payload;
    EXPECT_EQ(doc->Doc().artboards.size(), 1u);
    EXPECT_EQ(ChildrenOf(doc->LayerGroup(doc->FirstLayer())).size(), 1u);
  }
  // A series stops at the artboard the host refuses, with nothing copied
  // onto it.
  const json series = Panel("editArtboards", {{"mode", "add"}, {"numberOfArtboards", 100}, {"gap", 0}});
  EXPECT_EQ(series["error"], "Can't add multiple artboards");
  EXPECT_EQ(doc->Doc().artboards.size(), 81u);  // the last one ends at 8100
  // The boards made before the refusal stay, each with its single copy of the art, although the
  // reply is an error.
  EXPECT_EQ(ChildrenOf(doc->LayerGroup(doc->FirstLayer())).size(), 81u);
}

}  // namespace
}  // namespace objects_test
