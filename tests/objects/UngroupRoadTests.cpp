// "ungroupObjects" through the panel, script and batch roads.
#include "ObjectRoad.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Drives the ungroup command against small documents and judges the result by art names, live
// handles and tags. GroupOf builds a tagged group of named rectangles on the first layer, and
// Reply sends a payload by the panel road. Stack then reads the layer's direct children, while
// Tagged walks the whole document for art carrying a tag. The last test repeats the command by
// batch and script, using the group that the failed calls before it must have left alone.
class Ungroup : public ObjectRoad {
 protected:
  Ungroup() : ObjectRoad({{"AI Group Suite", 5}}) {}
  json Reply(const json& payload) { return Panel("ungroupObjects", payload); }
  Names Stack() { return ChildNames(doc->LayerGroup(doc->FirstLayer())); }
  AIArtHandle GroupOf(const std::string& name, const Names& children, const std::string& tag) {
    AIArtHandle group = doc->AddGroup(doc->FirstLayer(), name);
    for (const std::string& child : children) doc->AddRect(group, {0, 1, 1, 0}, child);
    doc->Tag(group, tag);
    return group;
  }
  // The names of the art that carry the tag, in document order.
  Names Tagged(const std::string& tag) {
    Names names;
    // Each name is resolved back to a handle through Find, so the names in a test have to differ
    // for every piece to be judged by its own tags.
    for (const std::string& name : doc->DocumentOrderNames()) {
      AIArtHandle art = doc->Find(name);
      const auto tags = TagTexts(art);
      if (std::find(tags.begin(), tags.end(), tag) != tags.end()) names.push_back(name);
    }
    return names;
  }
};

TEST_F(Ungroup, ChildrenStandWhereTheGroupStoodInTheirOrder) {
  doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}, "front");
  AIArtHandle group = GroupOf("g", {"a", "b", "c"}, "row");
  // Art added later stands further back, so the layer reads front, g, back before the call and the
  // three children must fill the middle place.
  doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}, "back");
  const json reply = Reply({{"tagSearch", "row"}, {"uid", "u1"}});
  // Comparing the whole reply also shows that it carries no "error" key.
  EXPECT_EQ(reply, (json{{"eventType", "ungroupObjects"}, {"tagSearch", "row"}, {"uid", "u1"}}));
  EXPECT_FALSE(Alive(group));
  EXPECT_EQ(Stack(), (Names{"front", "a", "b", "c", "back"}));
}

TEST_F(Ungroup, OnlyPlainGroupsWithChildrenAreReleased) {
  AIArtHandle clip = doc->AddClipGroup(doc->FirstLayer(), "clip");
  doc->ClipMask(doc->AddRect(clip, {0, 1, 1, 0}, "mask"));
  doc->AddRect(clip, {0, 1, 1, 0}, "clipped");
  doc->Tag(clip, "x");
  AIArtHandle compound = doc->AddCompoundPath(doc->FirstLayer(), "compound");
  doc->AddRect(compound, {0, 1, 1, 0}, "member");
  doc->Tag(compound, "x");
  doc->Tag(doc->AddGroup(doc->FirstLayer(), "empty"), "x");
  Rect(doc->FirstLayer(), {0, 1, 1, 0}, "path", "p");
  // Taken once everything is built: releasing a container would drop its name from this list, so
  // an equal list afterwards means that nothing was released.
  const Names before = doc->DocumentOrderNames();
  // Art that matches the tag but can't be released is passed over without an error, unlike a tag
  // that matches nothing.
  EXPECT_FALSE(Reply({{"tagSearch", "x"}}).contains("error"));
  EXPECT_FALSE(Reply({{"tagSearch", "p"}}).contains("error"));
  EXPECT_EQ(doc->DocumentOrderNames(), before);
}

TEST_F(Ungroup, ReleasedArtIsNumberedInDocumentOrder) {
  GroupOf("g1", {"a", "b"}, "grp");
  GroupOf("g2", {"c", "d"}, "grp");
  // The numbering runs on from one group to the next: with a start of 5 the four children get row5
  // to row8, and c gets row7 rather than a second row5.
  EXPECT_FALSE(Reply({{"tagSearch", "grp"}, {"seriesTag", "row"}, {"seriesStart", 5}}).contains("error"));
  EXPECT_EQ(Stack(), (Names{"a", "b", "c", "d"}));
  EXPECT_EQ(Tagged("row5"), Names{"a"});
  EXPECT_EQ(Tagged("row6"), Names{"b"});
  EXPECT_EQ(Tagged("row7"), Names{"c"});
  EXPECT_EQ(Tagged("row8"), Names{"d"});
}

TEST_F(Ungroup, NestedFoundGroupsLeaveOnlyLiveArtNumbered) {
  // Whichever group comes first, the other's handles or copies go with it:
  // what is numbered must still be in the document.
  AIArtHandle outer = GroupOf("outer", {"o1"}, "n");
  AIArtHandle inner = doc->AddGroup(outer, "inner");
  doc->AddRect(inner, {0, 1, 1, 0}, "i1");
  doc->AddRect(inner, {0, 1, 1, 0}, "i2");
  doc->Tag(inner, "n");
  EXPECT_FALSE(Reply({{"tagSearch", "n"}, {"seriesTag", "s"}}).contains("error"));
  EXPECT_FALSE(Alive(outer));
  Names numbered;
  // Three rectangles and the inner group make at most four pieces, so five numbers are enough. A
  // number may be missing, since its piece can have gone with a released group, but no number may
  // be on two pieces.
  for (int n = 1; n <= 5; ++n) {
    const Names tagged = Tagged("s" + std::to_string(n));
    ASSERT_LE(tagged.size(), 1u);
    if (!tagged.empty()) numbered.push_back(tagged.front());
  }
  // Equal lists mean that every piece left on the layer has a number and that the numbers rise in
  // stacking order.
  EXPECT_EQ(numbered, Stack());
  EXPECT_TRUE(doc->Find("i1") != nullptr && doc->Find("i2") != nullptr && doc->Find("o1") != nullptr);
}

TEST_F(Ungroup, ErrorsAndRoads) {
  AIArtHandle group = GroupOf("g", {"a", "b"}, "row");
  // An empty tag, an unmatched tag and no tag at all end in the same error.
  for (const json& payload : {json{{"tagSearch", ""}}, json{{"tagSearch", "nothing"}}, json::object()}) {
    EXPECT_EQ(Reply(payload)["error"], "No artwork found") << payload;
  }
  // A number given as text, a start of 3e9 (above the 32-bit limit of 2147483647) and a tag that
  // is no string are refused as payload errors.
  for (const json& payload : {json{{"tagSearch", "row"}, {"seriesStart", "5"}},
                              json{{"tagSearch", "row"}, {"seriesStart", 3e9}}, json{{"tagSearch", 1}}}) {
    EXPECT_TRUE(Reply(payload)["error"].get<std::string>().starts_with("Invalid payload")) << payload;
  }
  EXPECT_TRUE(Alive(group));
  const json batch =
      host.Batch(json::array({{{"eventType", "com.zavik.event.ungroupObjects"}, {"data", {{"tagSearch", "none"}}}}}));
  EXPECT_TRUE(batch["errorsPresent"]);
  EXPECT_FALSE(Script("ungroupObjects", {{"tagSearch", "row"}}).contains("error"));
  EXPECT_FALSE(Alive(group));
  EXPECT_EQ(Stack(), (Names{"a", "b"}));
}

}  // namespace
}  // namespace objects_test
