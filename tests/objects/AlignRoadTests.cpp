// "alignObjects" on a small document: two objects tagged "a" and a key
// object tagged "key" on the one artboard {0, 792, 612, 0}.
#include "ObjectRoad.h"

namespace objects_test {
namespace {

class Align : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    small = Rect(doc->FirstLayer(), {100, 300, 150, 250}, "small", "a");  // 50 x 50
    wide = Rect(doc->FirstLayer(), {200, 400, 300, 350}, "wide", "a");    // 100 x 50
    key = Rect(doc->FirstLayer(), {0, 500, 80, 420}, "key", "key");       // 80 x 80
  }
  json AlignReply(json payload) {
    payload["tagSearch"] = payload.value("tagSearch", "a");
    return Panel("alignObjects", payload);
  }
  AIArtHandle small = nullptr;
  AIArtHandle wide = nullptr;
  AIArtHandle key = nullptr;
};

TEST_F(Align, LeftEdgesToKeyArtHorizontallyOnly) {
  const json reply = AlignReply({{"keyArt", "key"}, {"anchorPoint", "L"}, {"uid", "7"}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"alignObjects","tagSearch":"a","artboardName":"","uid":"7"})"));
  EXPECT_RECT(Bounds(small), 0, 300, 50, 250);
  EXPECT_RECT(Bounds(wide), 0, 400, 100, 350);
  EXPECT_RECT(Bounds(key), 0, 500, 80, 420);  // the key art itself stays
}

TEST_F(Align, CornerToAnArtboardOnBothAxes) {
  const json reply = AlignReply({{"artboardNumber", 1}, {"anchorPoint", "TL"}});
  EXPECT_EQ(reply["artboardNumber"], 1);
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_RECT(Bounds(small), 0, 792, 50, 742);
  EXPECT_RECT(Bounds(wide), 0, 792, 100, 742);
}

TEST_F(Align, ToTheirOwnBoundsAndDirections) {
  // S = {100, 400, 300, 250}; "R" moves right edges to 300, horizontally.
  AlignReply({{"anchorPoint", "R"}, {"artboardNumber", 0}});
  EXPECT_RECT(Bounds(small), 250, 300, 300, 250);
  EXPECT_RECT(Bounds(wide), 200, 400, 300, 350);

  // "c" matches centres on both axes, "Center" only horizontally.
  AlignReply({{"anchorPoint", "c"}, {"artboardName", "Artboard 1"}});
  EXPECT_RECT(Bounds(small), 281, 421, 331, 371);
  EXPECT_RECT(Bounds(wide), 256, 421, 356, 371);
  AlignReply({{"anchorPoint", "Center"}, {"keyArt", "key"}});
  EXPECT_RECT(Bounds(small), 15, 421, 65, 371);
  EXPECT_RECT(Bounds(wide), -10, 421, 90, 371);
}

TEST_F(Align, RelativeOffsetWithAndWithoutInclusive) {
  // Artboard T = {0, 792, 612, 0}, anchor "L": P = 0, centre 306.
  AlignReply({{"artboardNumber", 1}, {"anchorPoint", "L"}, {"relOffset", 50}, {"inclusive", false}});
  EXPECT_DOUBLE_EQ(Bounds(small).left, 306);
  EXPECT_DOUBLE_EQ(Bounds(wide).left, 306);
  // Inclusive (the default with a relative offset): T narrowed by the widest
  // object, 100, so 100 % ends the left edges at 612 − 100.
  AlignReply({{"artboardNumber", 1}, {"anchorPoint", "L"}, {"relOffset", 100}});
  EXPECT_DOUBLE_EQ(Bounds(small).left, 512);
  EXPECT_RECT(Bounds(wide), 512, 400, 612, 350);
  // 50 % inclusive: the centre of {0, 512}.
  AlignReply({{"artboardNumber", 1}, {"anchorPoint", "L"}, {"relOffset", 50}});
  EXPECT_DOUBLE_EQ(Bounds(wide).left, 256);
}

TEST_F(Align, AbsoluteOffsetPointsTowardsTheObjects) {
  // The objects lie right of the artboard's left edge: 10 points inside.
  AlignReply({{"artboardNumber", 1}, {"anchorPoint", "L"}, {"absOffset", 10}, {"units", "pt"}});
  EXPECT_DOUBLE_EQ(Bounds(small).left, 10);
  EXPECT_DOUBLE_EQ(Bounds(wide).left, 10);
  // Millimetres are converted: 10 mm.
  AlignReply({{"artboardNumber", 1}, {"anchorPoint", "L"}, {"absOffset", 10}, {"units", "mm"}});
  EXPECT_NEAR(Bounds(wide).left, 28.3464567, 1e-6);
  // Objects left of a key art's left edge end 10 points outside it.
  AIArtHandle far = Rect(doc->FirstLayer(), {500, 100, 520, 80}, "far", "far");
  AlignReply({{"keyArt", "far"}, {"anchorPoint", "L"}, {"absOffset", 10}});
  EXPECT_DOUBLE_EQ(Bounds(small).left, 490);
  EXPECT_DOUBLE_EQ(Bounds(wide).left, 490);
  EXPECT_RECT(Bounds(far), 500, 100, 520, 80);
}

TEST_F(Align, ErrorsMoveNothing) {
  const struct {
    json payload;
    const char* error;
  } cases[] = {
      {{{"tagSearch", ""}}, "Art to align not found"},
      {{{"tagSearch", "nothing"}}, "Art to align not found"},
      {{{"keyArt", "nothing"}, {"artboardNumber", 1}}, "Key art not found"},
      {{{"artboardNumber", 5}}, "Can't get an artboard position"},
      // The key art is 80 wide, the wide object 100.
      {{{"keyArt", "key"}, {"anchorPoint", "L"}, {"relOffset", 100}},
       "Can't apply the inclusive option. Objects don't fit inside the target rect."},
  };
  for (const auto& c : cases) {
    const json reply = AlignReply(c.payload);
    EXPECT_EQ(reply["error"], c.error) << c.payload;
    EXPECT_EQ(reply["artboardName"], "");
  }
  EXPECT_EQ(AlignReply({{"artboardNumber", 5}})["artboardNumber"], 5);
  EXPECT_RECT(Bounds(small), 100, 300, 150, 250);
  EXPECT_RECT(Bounds(wide), 200, 400, 300, 350);
  // An absolute offset turns inclusive off, so the same request fits.
  EXPECT_FALSE(
      AlignReply({{"keyArt", "key"}, {"anchorPoint", "L"}, {"relOffset", 100}, {"absOffset", 5}}).contains("error"));
  // A payload key of the wrong type is a failure reply; nothing moves.
  const AIRealRect before = Bounds(small);
  EXPECT_TRUE(AlignReply({{"relOffset", "50"}, {"anchorPoint", "L"}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
  EXPECT_RECT(Bounds(small), before.left, before.top, before.right, before.bottom);
}

TEST_F(Align, NestedAndCompoundMembersMoveWithTheirContainer) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle inner = Rect(group, {300, 100, 340, 60}, "inner", "n");
  doc->Tag(group, "n");
  AIArtHandle compound = doc->AddCompoundPath(doc->FirstLayer(), "compound");
  AIArtHandle member = Rect(compound, {400, 100, 420, 80}, "member", "m");

  AlignReply({{"tagSearch", "n"}, {"keyArt", "key"}, {"anchorPoint", "L"}});
  EXPECT_RECT(Bounds(inner), 0, 100, 40, 60);  // moved once, with its group
  AlignReply({{"tagSearch", "m"}, {"keyArt", "key"}, {"anchorPoint", "L"}});
  EXPECT_RECT(Bounds(member), 400, 100, 420, 80);
}

TEST_F(Align, ScriptAndBatchRoadsAgree) {
  const json script = Script("alignObjects", {{"tagSearch", "a"}, {"keyArt", "key"}, {"anchorPoint", "B"}});
  EXPECT_FALSE(script.contains("error"));
  EXPECT_DOUBLE_EQ(Bounds(small).bottom, 420);
  const json batch =
      host.Batch(json::array({{{"eventType", "com.zavik.event.alignObjects"},
                               {"data", {{"tagSearch", "a"}, {"keyArt", "key"}, {"anchorPoint", "T"}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]);
  EXPECT_DOUBLE_EQ(Bounds(wide).top, 500);
}

}  // namespace
}  // namespace objects_test
