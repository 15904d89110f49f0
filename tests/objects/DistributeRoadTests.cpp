// "distributeObjects" through the roads. Three rectangles tagged "d":
// a {0, 10, 10, 0}, b {30, 10, 60, 0}, c {100, 10, 120, 0}; the numbers
// are worked out by hand.
#include "ObjectRoad.h"

namespace objects_test {
namespace {

// Sends "distributeObjects" payloads to a document and reads the new positions back from the art's
// bounds. SetUp places the art, Reply fills in the default tag and sends the command, and Lefts
// reports where a, b and c ended up. Moves last for the rest of a test, so each command starts
// from what the one before it left; a test must put the art back or allow for that. Refused
// payloads are checked for both the error text and unmoved art.
class Distribute : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    // A skip raised inside the base SetUp only returns from that function, so without this check
    // the lines below would still run.
    if (IsSkipped()) return;
    a = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "a", "d");
    b = Rect(doc->FirstLayer(), {30, 10, 60, 0}, "b", "d");
    c = Rect(doc->FirstLayer(), {100, 10, 120, 0}, "c", "d");
  }
  json Reply(json payload) {
    // Only a missing key gets the default, so a payload can still send an empty "tagSearch" and
    // have it reach the command.
    if (!payload.contains("tagSearch")) payload["tagSearch"] = "d";
    return Panel("distributeObjects", payload);
  }
  // Left edges of a, b and c.
  std::vector<double> Lefts() { return {Bounds(a).left, Bounds(b).left, Bounds(c).left}; }
  AIArtHandle a = nullptr, b = nullptr, c = nullptr;
};

TEST_F(Distribute, AnchorSpacingAndGapModes) {
  const double mm10 = 10 * 72 / 25.4;
  struct Case {
    const char* what;
    json payload;
    std::vector<double> lefts;
  };
  // Worked numbers: the free space is 120 - (10 + 30 + 20) = 60, so two gaps of 30 put b at 40.
  // Left of the key at 200, c goes first: 200 - 10 - 20 = 170, then b at 130 and a at 110. With
  // key "m" (centre 45), b shares that centre and goes left with a, while c goes right to 50 + 10.
  // With an artboard and a key both given, the artboard's left edge counts: 1000 - 5 - 20 = 975.
  const Case cases[] = {
      {"left anchors stepped evenly", {{"anchorPoint", "L"}}, {0, 50, 100}},
      {"equal free space", {{"distributeSpacing", "h"}, {"direction", "v"}}, {0, 40, 100}},
      {"chained right of the key in millimetres",
       {{"keyArt", "k"}, {"gap", 10}, {"units", "mm"}, {"place", "R"}, {"direction", "h"}},
       {210 + mm10, 220 + 2 * mm10, 250 + 3 * mm10}},
      {"chained left of the key", {{"keyArt", "k"}, {"gap", 10}, {"place", "L"}, {"direction", "h"}}, {110, 130, 170}},
      {"each to the side of its centre", {{"keyArt", "m"}, {"gap", 10}, {"direction", "h"}}, {-20, 0, 60}},
      {"document order with zOrder", {{"anchorPoint", "L"}, {"zOrder", true}}, {0, 50, 100}},
      {"outwards from artboard 2", {{"artboardNumber", 2}, {"gap", 5}, {"keyArt", "k"}, {"direction", "h"}},
       {925, 940, 975}},
  };
  // The keys carry tags of their own, so they are not distributed and stay in place for all the
  // cases.
  Rect(doc->FirstLayer(), {200, 10, 210, 0}, "key", "k");
  Rect(doc->FirstLayer(), {40, 10, 50, 0}, "middle key", "m");
  doc->AddArtboard("second", {1000, 500, 1500, 0});
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // Each case moves the art, so the starting corners are written straight into the model before
    // the next one.
    const AIRealRect starts[] = {{0, 10, 10, 0}, {30, 10, 60, 0}, {100, 10, 120, 0}};
    for (size_t i = 0; i < 3; ++i) {
      const AIRealRect& s = starts[i];
      auto& path = *doc->Model(std::vector<AIArtHandle>{a, b, c}[i]).As<hostapp::PathData>();
      const AIRealPoint corners[] = {{s.left, s.top}, {s.left, s.bottom}, {s.right, s.bottom}, {s.right, s.top}};
      // Anchor and both handles share one point, which keeps the sides straight; the bounds then
      // equal the corners.
      for (size_t k = 0; k < 4; ++k) path.segments[k] = {corners[k], corners[k], corners[k], true};
    }
    const json reply = Reply(t.payload);
    EXPECT_FALSE(reply.contains("error")) << reply;
    const std::vector<double> lefts = Lefts();
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lefts[i], t.lefts[i], 1e-9) << "art " << i;
  }
}

TEST_F(Distribute, BothAxesAndTheVerticalPassRunsUpwards) {
  // Without "place", "hv" puts the art left of the key, then above it.
  Rect(doc->FirstLayer(), {200, 10, 210, 0}, "key", "k");
  EXPECT_FALSE(Reply({{"keyArt", "k"}, {"gap", 10}}).contains("error"));
  EXPECT_EQ(Lefts(), (std::vector<double>{110, 130, 170}));
  // Equal vertical anchors may come in any order: the three rows above.
  std::vector<double> bottoms = {Bounds(a).bottom, Bounds(b).bottom, Bounds(c).bottom};
  // All three start level with the key, so their centres tie and they go above it: 10 + 10 = 20,
  // then steps of height plus gap, 20 each.
  std::sort(bottoms.begin(), bottoms.end());
  EXPECT_EQ(bottoms, (std::vector<double>{20, 40, 60}));
}

TEST_F(Distribute, ZOrderKeepsTheDocumentOrder) {
  AIArtHandle right = Rect(doc->FirstLayer(), {100, 10, 120, 0}, "right", "z");
  AIArtHandle left = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "left", "z");
  AIArtHandle middle = Rect(doc->FirstLayer(), {50, 10, 80, 0}, "middle", "z");
  // The union runs from 0 to 120. "right" starts it at 0 and "middle", 30 wide, ends it at 120
  // with its left edge at 90, so "left" takes the halfway anchor, 45.
  Reply({{"tagSearch", "z"}, {"anchorPoint", "L"}, {"zOrder", true}});
  // The first in the document starts the union, the last ends it.
  EXPECT_RECT(Bounds(right), 0, 10, 20, 0);
  EXPECT_RECT(Bounds(middle), 90, 10, 120, 0);
  EXPECT_RECT(Bounds(left), 45, 10, 55, 0);
  // Sorting by position now gives the same order, and the anchors 0, 45 and 90 are already even,
  // so nothing moves.
  Reply({{"tagSearch", "z"}, {"anchorPoint", "L"}});
  EXPECT_RECT(Bounds(right), 0, 10, 20, 0);
  EXPECT_RECT(Bounds(left), 45, 10, 55, 0);
  EXPECT_RECT(Bounds(middle), 90, 10, 120, 0);
}

// The first art stays and acts as the reference: its centre is (20, 80), and the second, 10 x 10,
// is centred there despite the gap of 10.
TEST_F(Distribute, TwoArtWithAGapAndNoKeyAreAligned) {
  AIArtHandle first = Rect(doc->FirstLayer(), {0, 100, 40, 60}, "first", "two");
  AIArtHandle second = Rect(doc->FirstLayer(), {300, 20, 310, 10}, "second", "two");
  EXPECT_FALSE(Reply({{"tagSearch", "two"}, {"gap", 10}}).contains("error"));
  EXPECT_RECT(Bounds(first), 0, 100, 40, 60);
  EXPECT_RECT(Bounds(second), 15, 85, 25, 75);
}

// If the inner art counted as a fifth object, the step would be 300 / 4 = 75 instead of 100.
TEST_F(Distribute, NestedArtMovesOnlyWithItsGroup) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle inner = Rect(group, {300, 10, 310, 0}, "inner", "d");
  doc->Tag(group, "d");
  EXPECT_FALSE(Reply({{"anchorPoint", "L"}}).contains("error"));
  // a at 0, b at 100, c at 200, the group at 300: one step of 100.
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 100, 200}));
  EXPECT_RECT(Bounds(inner), 300, 10, 310, 0);
}

TEST_F(Distribute, ArtboardsAndReplyKeys) {
  // Number 0 counts as no artboard and is left out of the reply. The whole reply is compared, so
  // an added key would fail here.
  const json none = Reply({{"artboardNumber", 0}, {"anchorPoint", "L"}});
  EXPECT_EQ(none, (json{{"eventType", "distributeObjects"}, {"tagSearch", "d"}, {"artboardName", ""}}));
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 50, 100}));
  // A name no artboard has: the active artboard (612 wide).
  const json unknown = Reply({{"artboardName", "nowhere"}, {"anchorPoint", "L"}, {"uid", "x"}});
  EXPECT_EQ(unknown["artboardName"], "nowhere");
  EXPECT_EQ(unknown["uid"], "x");
  // c, 20 wide, has to end at 612, so its left edge is 592 and b takes half of that.
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 296, 592}));
  // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an int
  // before the minus sign applies.
  EXPECT_EQ(Reply({{"artboardNumber", -2147483647 - 1}})["artboardNumber"], -2147483647 - 1);
}

TEST_F(Distribute, TheSixErrorsMoveNothing) {
  // Two empty groups satisfy the count of two but have no extent to distribute, so they give the
  // plain "not found" text and not the one about needing two objects. As a key they fail as well.
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer(), "empty");
  doc->Tag(empty, "e");
  doc->AddGroup(doc->FirstLayer(), "empty2");
  doc->Tag(doc->Find("empty2"), "e");
  Rect(doc->FirstLayer(), {500, 10, 510, 0}, "alone", "one");
  const std::pair<json, std::string> cases[] = {
      {{{"tagSearch", ""}}, "Art to distribute not found"},
      {{{"tagSearch", "nothing"}}, "Art to distribute not found"},
      {{{"tagSearch", "one"}}, "Art to distribute not found. Two objects or more are needed to distribute objects"},
      {{{"tagSearch", "e"}}, "Art to distribute not found"},
      {{{"artboardNumber", 9}}, "Can't get an artboard position"},
      {{{"keyArt", "e"}}, "Key art not found"},
      {{{"keyArt", "e"}, {"gap", 1}}, "Key art not found"},
      {{{"direction", "x"}}, "No valid value of direction or distributeSpacing"},
      {{{"distributeSpacing", "diagonal"}}, "No valid value of direction or distributeSpacing"},
  };
  for (const auto& [payload, error] : cases) {
    EXPECT_EQ(Reply(payload).value("error", ""), error) << payload;
    EXPECT_EQ(Lefts(), (std::vector<double>{0, 30, 100}));
  }
  // A value of the wrong type, or a number beyond 32 bits such as 3e9, is refused before any
  // distributing, unlike the well-formed but unusable values above.
  for (const json& payload : {json{{"zOrder", 1}}, json{{"gap", "10"}}, json{{"artboardNumber", 3e9}},
                              json{{"keyArt", false}}}) {
    EXPECT_TRUE(Reply(payload)["error"].get<std::string>().starts_with("Invalid payload")) << payload;
  }
  const json batch = host.Batch(json::array(
      {{{"eventType", "com.zavik.event.distributeObjects"}, {"data", {{"tagSearch", "d"}, {"anchorPoint", "L"}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]);
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 50, 100}));
  // With a key, one object is enough. The key tag matches a, b and c, whose rightmost edge is 120,
  // so "alone" moves there from 510.
  EXPECT_EQ(Script("distributeObjects", {{"tagSearch", "one"}, {"keyArt", "d"}, {"anchorPoint", "R"}}).count("error"),
            0u);
  EXPECT_DOUBLE_EQ(Bounds(doc->Find("alone")).right, 120);
}

}  // namespace
}  // namespace objects_test
