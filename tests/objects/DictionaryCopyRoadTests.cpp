// "copyToDictionary", "restoreFromDictionary", "remove" and "rotate"
// through the roads.
#include "ObjectRoad.h"
#include "suites/DictionarySuite.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Runs the dictionary copy, restore, remove and rotate commands on a layer holding three paths, of
// which the middle one is tagged "b". Storing keeps a copy with the art itself, and restoring puts
// that copy in the art's place and disposes of the art. Handles taken before a restore are then
// dead, so the tests find the result again by name. Stack order shows whether the place was kept.
class SmallCommands : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    // Returning from the base SetUp doesn't end this one, so a skip has to be checked before the
    // document is used.
    if (IsSkipped()) return;
    front = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "front");
    box = Rect(doc->FirstLayer(), {0, 50, 100, 0}, "box", "b");
    back = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "back");
  }
  Names Stack() { return ChildNames(doc->LayerGroup(doc->FirstLayer())); }
  AIArtHandle front = nullptr, box = nullptr, back = nullptr;
};

TEST_F(SmallCommands, RestoreBringsBackTheStoredStateInItsPlace) {
  EXPECT_EQ(Panel("copyToDictionary", {{"tagSearch", "b"}, {"uid", "1"}}),
            (json{{"eventType", "copyToDictionary"}, {"tagSearch", "b"}, {"uid", "1"}}));
  // The move and the new name come after the copy was stored, so a restore must undo both.
  Panel("translate", {{"tagSearch", "b"}, {"deltaX", 30}});
  doc->Name(box, "renamed");
  const json reply = Script("restoreFromDictionary", {{"tagSearch", "b"}});
  EXPECT_EQ(reply, (json{{"eventType", "restoreFromDictionary"}, {"tagSearch", "b"}}));
  EXPECT_FALSE(Alive(box));
  EXPECT_EQ(Stack(), (Names{"front", "box", "back"}));
  EXPECT_RECT(Bounds(doc->Find("box")), 0, 50, 100, 0);
  // Art without a stored copy stays, and that is no error.
  Rect(doc->FirstLayer(), {0, 1, 1, 0}, "plain", "p");
  EXPECT_FALSE(Panel("restoreFromDictionary", {{"tagSearch", "p"}}).contains("error"));
  EXPECT_EQ(Stack(), (Names{"front", "box", "back", "plain"}));
  // An empty tag matches nothing, not everything, and is reported as an error.
  EXPECT_EQ(Panel("restoreFromDictionary", {{"tagSearch", ""}})["error"], "No artwork found");
}

TEST_F(SmallCommands, TheLaterCopyWinsAndARefusedStoreKeepsTheEarlier) {
  Panel("copyToDictionary", {{"tagSearch", "b"}});
  Panel("translate", {{"tagSearch", "b"}, {"deltaX", 10}});
  Panel("copyToDictionary", {{"tagSearch", "b"}});  // at x = 10
  Panel("translate", {{"tagSearch", "b"}, {"deltaX", 10}});
  // By now the box is at 20 and the stored copy at 10. The failed store is only a warning and must
  // not replace that copy.
  host.App().FaultInjection().Fail(kAIDictionarySuite, "SetArtEntry");
  EXPECT_EQ(Panel("copyToDictionary", {{"tagSearch", "b"}})["warning"], "Can't copy an art into its dictionary");
  // The fault is cleared first so that the restore below runs against a working suite.
  host.App().FaultInjection().Clear();
  Panel("restoreFromDictionary", {{"tagSearch", "b"}});
  EXPECT_RECT(Bounds(doc->Find("box")), 10, 50, 110, 0);
}

TEST_F(SmallCommands, NestedTaggedArtGoesWithItsContainer) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle child = Rect(group, {0, 1, 1, 0}, "child", "n");
  // Group and child share the tag, so the command finds both. Restoring the group already replaces
  // the child, which must then be neither restored twice nor reported as an error.
  doc->Tag(group, "n");
  Panel("copyToDictionary", {{"tagSearch", "n"}});
  EXPECT_FALSE(Panel("restoreFromDictionary", {{"tagSearch", "n"}}).contains("error"));
  EXPECT_FALSE(Alive(group));
  AIArtHandle restored = doc->Find("group");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(ChildNames(restored), Names{"child"});

  // The restored art is tagged afresh as "m", again on both levels, so that removing the group
  // takes the child along.
  doc->Tag(restored, "m");
  doc->Tag(ChildrenOf(restored).front(), "m");
  EXPECT_EQ(Panel("remove", {{"tagSearch", "m"}}), (json{{"eventType", "remove"}, {"tagSearch", "m"}}));
  EXPECT_EQ(doc->Find("group"), nullptr);
  EXPECT_EQ(doc->Find("child"), nullptr);
  EXPECT_FALSE(Alive(child));
  EXPECT_EQ(Panel("remove", {{"tagSearch", "m"}})["error"], "No artwork found");
}

TEST_F(SmallCommands, RotateTurnsEachArtAboutItsOwnCentre) {
  AIArtHandle other = Rect(doc->FirstLayer(), {200, 20, 240, 0}, "other", "b");
  doc->Stroke(other, 2);
  const json reply = Panel("rotate", {{"tagSearch", "b"}, {"rotation", 90}});
  EXPECT_EQ(reply, (json{{"eventType", "rotate"}, {"tagSearch", "b"}, {"rotation", 90.0}}));
  // The centre (50, 25) stays put while the 100 by 50 box becomes 50 by 100: x runs from 25 to 75
  // and y from 75 down to -25.
  EXPECT_RECT_NEAR(Bounds(box), 25, 75, 75, -25, 1e-9);
  // Its own centre is (220, 10), so it turns in place there; a shared centre would have moved it.
  EXPECT_RECT_NEAR(Bounds(other), 210, 30, 230, -10, 1e-9);
  EXPECT_DOUBLE_EQ(hostapp::PathStyleOf(*doc->Model(other).style).strokeWidth, 2);
  // A missing rotation counts as 0 and is reported as such, and the box stays where the first turn
  // left it.
  EXPECT_EQ(Panel("rotate", {{"tagSearch", "b"}})["rotation"], 0.0);
  EXPECT_RECT_NEAR(Bounds(box), 25, 75, 75, -25, 1e-9);
  // Art without bounds is left as it is.
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer(), "empty");
  doc->Tag(empty, "e");
  EXPECT_FALSE(Panel("rotate", {{"tagSearch", "e"}, {"rotation", 30}}).contains("error"));
  // A number given as text is refused as an invalid payload before anything turns, as the
  // unchanged bounds below confirm.
  EXPECT_TRUE(Panel("rotate", {{"tagSearch", "b"}, {"rotation", "90"}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
  EXPECT_RECT_NEAR(Bounds(box), 25, 75, 75, -25, 1e-9);
}

}  // namespace
}  // namespace objects_test
