// "groupObjects", "makeClipGroup" and "clipping".
#include "TwoSquares.h"
#include "model/ArtTree.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Sends grouping and clipping commands to the plug-in, then compares the JSON reply and reads the
// outcome from the document model, so a clean reply over a wrong art tree still fails. The helpers
// look at the stored art: its group data, attribute flags and paint fields. New rectangles go
// behind the art already in their parent, so child lists read front to back in the order of
// creation, and the fixed indexes in the tests rely on that.
class Grouping : public TwoSquares {
 protected:
  bool Clipped(AIArtHandle group) {
    // As gives null for art that holds no group data, so a path counts as not clipped instead of
    // being read as a group.
    const auto* data = doc->Model(group).As<hostapp::GroupData>();
    return data != nullptr && data->clipped;
  }
  bool ClipMask(AIArtHandle art) { return doc->Model(art).Has(kArtIsClipMask); }
  // No fill or stroke of the art or inside it paints a colour.
  bool Unpainted(AIArtHandle art) {
    bool painted = false;
    hostapp::WalkSubtree(doc->Model(art), [&](const hostapp::Art& a) {
      for (const hostapp::PaintField& field : a.style->paintFields) {
        const hostapp::Color& color = field.IsFill() ? field.fill.color : field.stroke.color;
        // A hidden field, or a visible one whose colour is None, does not count as paint. Keeping
        // the earlier value in the condition lets one painted descendant decide the result for the
        // whole subtree.
        painted = painted || (field.visible && color.kind != hostapp::ColorKind::None);
      }
    });
    return !painted;
  }
};

TEST_F(Grouping, GroupKeepsDocumentOrderAndTakesTheTags) {
  AIArtHandle third = Rect(doc->FirstLayer(), {300, 100, 400, 0}, "third", "c");
  // The search names c first, yet the group must hold its members in document order: front, back,
  // third.
  const json reply =
      Panel("groupObjects", {{"tagSearch", "c|a|b"}, {"tags", {"y", "x", "y"}}, {"seriesTag", "g"}, {"seriesStart", 7}});
  EXPECT_EQ(reply, (json{{"eventType", "groupObjects"}, {"tagSearch", "c|a|b"}}));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(TypeOf(top[0]), kGroupArt);
  EXPECT_EQ(ChildNames(top[0]), (Names{"front", "back", "third"}));
  // The list y, x, y comes out as x, y without its duplicate, followed by the series tag, whose
  // number is the start value 7.
  EXPECT_EQ(TagTexts(top[0]), (Names{"x", "y", "g7"}));
  // Grouping moves the art instead of copying it, so the handle taken before the command is still
  // live.
  EXPECT_TRUE(Alive(third));
}

TEST_F(Grouping, GroupAcrossLayersGoesToTheFirstArtsLayer) {
  AILayerHandle second = doc->AddLayer("Layer 2");
  Rect(second, {0, 10, 10, 0}, "other", "a");
  EXPECT_FALSE(Script("groupObjects", {{"tagSearch", "a"}}).contains("error"));
  const auto top = ChildrenOf(layer);
  // The group takes the place of back, the first match, at index 1 behind front. The match from
  // Layer 2 is moved into it, which leaves that layer empty.
  EXPECT_EQ(ChildNames(top[1]), (Names{"back", "other"}));
  EXPECT_TRUE(ChildrenOf(doc->LayerGroup(second)).empty());
}

TEST_F(Grouping, GroupRefusals) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  Rect(group, {0, 10, 10, 0}, "child", "k");
  doc->Tag(group, "k");
  // Taken after the setup, so the one comparison at the end covers every refused request below.
  const json before = doc->Dump();
  // One match is not enough to make a group.
  EXPECT_EQ(Panel("groupObjects", {{"tagSearch", "a"}})["error"], "Can't group objects");
  // Two arts carry the tag k, but one lies inside the other, so they can't become siblings in a
  // new group.
  EXPECT_EQ(Panel("groupObjects", {{"tagSearch", "k"}})["error"], "Can't group objects");
  EXPECT_EQ(Panel("groupObjects", {{"tagSearch", "zzz"}})["error"], "No artwork found");
  // A request without a search gets the same answer as a search that finds nothing.
  EXPECT_EQ(Panel("groupObjects", {})["error"], "No artwork found");
  EXPECT_TRUE(Panel("groupObjects", {{"tagSearch", "a|b"}, {"seriesStart", "1"}})["error"]
                  .get<std::string>()
                  .starts_with("Invalid payload"));
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Grouping, ClipGroupWithTheDefaultPreparation) {
  // The clip object matches nothing: the first tagged art in document order
  // clips, united and made a compound path twice, and stays visible.
  const json reply = Panel("makeClipGroup", {{"tagSearch", "a|b"}, {"clipObject", "nothing"}, {"tags", {"clip"}}});
  EXPECT_EQ(reply, (json{{"eventType", "makeClipGroup"}, {"tagSearch", "a|b"}}));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 1u);
  AIArtHandle group = top[0];
  EXPECT_TRUE(Clipped(group));
  // The requested tag goes on the new group; the clipping path does not receive it.
  EXPECT_EQ(TagTexts(group), (Names{"clip"}));
  const auto members = ChildrenOf(group);
  ASSERT_EQ(members.size(), 2u);
  // The request names neither "unite" nor "compoundPath", so this type shows that the compound
  // path is made by default.
  EXPECT_EQ(TypeOf(members[0]), kCompoundPathArt);
  EXPECT_TRUE(ClipMask(members[0]));
  EXPECT_TRUE(Unpainted(members[0]));  // the clipping path's paint is cleared
  // A 100 by 100 square has an area of 10,000, which uniting must not change; the tolerance allows
  // for rounding in the geometry.
  EXPECT_NEAR(AreaOf(members[0]), 10000, 0.01);
  // The united path keeps its tags inside the compound path.
  EXPECT_TRUE(TagTexts(members[0]).empty());
  EXPECT_EQ(TagTexts(ChildrenOf(members[0]).at(0)), (Names{"b"}));
  EXPECT_EQ(members[1], back);
  EXPECT_FALSE(ClipMask(back));
}

TEST_F(Grouping, ClipObjectMovesToTheFrontAndFittingAligns) {
  // This square is centred on (200, 200). The 10 by 10 art fitted to it must therefore end at 195
  // to 205 on both axes.
  AIArtHandle big = Rect(doc->FirstLayer(), {100, 300, 300, 100}, "big", "c");
  AIArtHandle small = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "small", "s");
  // An unknown fitting name does not switch fitting off: the art is still aligned, as under code
  // 4. The search finds just the small square; the big one joins through "clipObject".
  const json reply = Panel("makeClipGroup", {{"tagSearch", "s"},
                                             {"clipObject", "c"},
                                             {"fittingMethod", "xyz"},
                                             {"unite", false},
                                             {"compoundPath", false}});
  EXPECT_FALSE(reply.contains("error"));
  // Front and back are not matched and keep indexes 0 and 1, so the new group is third.
  AIArtHandle group = ChildrenOf(layer).at(2);
  // Big was behind small and now leads, as the clipping path must. With uniting and the compound
  // path off, both members are the original art, so the handles can be compared directly.
  EXPECT_EQ(ChildrenOf(group), (std::vector<AIArtHandle>{big, small}));
  EXPECT_TRUE(ClipMask(big));
  EXPECT_TRUE(Unpainted(big));
  // Code 4 keeps the size and centres the art on the clipping path.
  EXPECT_RECT(Bounds(small), 195, 205, 205, 195);
}

TEST_F(Grouping, ClipGroupRefusals) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  Rect(group, {0, 10, 10, 0}, "inside", "i");
  // The clip object is found, but it lies inside another group.
  EXPECT_EQ(Panel("makeClipGroup", {{"tagSearch", "a|b"}, {"clipObject", "i"}})["error"], "Can't make a clip group");
  EXPECT_EQ(Panel("makeClipGroup", {{"tagSearch", "a"}})["error"], "Can't make a clip group");
  EXPECT_EQ(Panel("makeClipGroup", {{"tagSearch", "zzz"}})["error"], "No artwork found");
  // Taken after the three refusals above, so the comparison below covers just the invalid payload.
  const json before = doc->Dump();
  // The key is read with exactly this spelling: if it were unknown, the number would be ignored
  // and the command would go ahead.
  EXPECT_TRUE(Panel("makeClipGroup", {{"tagSearch", "a|b"}, {"keepBackround", 1}})["error"]
                  .get<std::string>()
                  .starts_with("Invalid payload"));
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Grouping, ClipLayerContents) {
  AILayerHandle second = doc->AddLayer("Layer 2");
  AIArtHandle topArt = Rect(second, {0, 50, 50, 0}, "top");
  AIArtHandle under = Rect(second, {10, 40, 20, 30}, "under");
  AIArtHandle secondGroup = doc->LayerGroup(second);
  // Tags and the art search play no part on the layer road.
  const json reply = Panel("makeClipGroup", {{"layerNumber", 2}, {"tagSearch", "a"}, {"tags", {"t"}}, {"unite", false}});
  EXPECT_EQ(reply, (json{{"eventType", "makeClipGroup"}, {"tagSearch", "a"}}));
  // The layer's own group is clipped, so no new group is put between the layer and its art.
  EXPECT_TRUE(Clipped(secondGroup));
  const auto members = ChildrenOf(secondGroup);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_TRUE(ClipMask(members[0]));
  EXPECT_EQ(TypeOf(members[0]), kCompoundPathArt);
  // With uniting off the topmost art survives as itself, wrapped in the compound path.
  EXPECT_EQ(ChildrenOf(members[0]), (std::vector<AIArtHandle>{topArt}));
  EXPECT_EQ(members[1], under);
  EXPECT_TRUE(TagTexts(secondGroup).empty());
  EXPECT_TRUE(Alive(back));
}

TEST_F(Grouping, ClipLayerWithAClipObjectFromElsewhereAndItsFailure) {
  AILayerHandle second = doc->AddLayer("Layer 2");
  AIArtHandle secondGroup = doc->LayerGroup(second);
  // With fitting on and the clip object alone in the layer nothing is
  // clipped, and the reply says so.
  EXPECT_EQ(Panel("makeClipGroup", {{"layerName", "Layer 2"}, {"clipObject", "b"}, {"fittingMethod", "fit"}})["error"],
            "Can't make a clip group");
  EXPECT_FALSE(Clipped(secondGroup));
  // The refusal does not undo the earlier step: front has already been moved into Layer 2 as the
  // clip object, and Layer 1 keeps back alone.
  ASSERT_EQ(ChildrenOf(secondGroup).size(), 1u);
  EXPECT_TRUE(ChildrenOf(layer) == std::vector<AIArtHandle>{back});
}

TEST_F(Grouping, ClippingForwardsByMode) {
  // Modes are case-sensitive, so "Make" is unknown. The error reply returns the uid but no mode.
  EXPECT_EQ(Panel("clipping", {{"mode", "Make"}, {"uid", "7"}}),
            (json{{"error", "Unknown mode"}, {"eventType", "clipping"}, {"uid", "7"}}));
  // Without a mode the command clips, and the reply names the mode it used.
  const json made = Panel("clipping", {{"tagSearch", "a|b"}, {"unite", false}, {"compoundPath", false}});
  EXPECT_EQ(made, (json{{"eventType", "clipping"}, {"mode", "make"}, {"tagSearch", "a|b"}}));
  EXPECT_TRUE(Clipped(ChildrenOf(layer).at(0)));
  EXPECT_TRUE(ClipMask(front));
}

TEST_F(Grouping, ReleaseClipGroupsNumbersTheReleasedArt) {
  AIArtHandle clip = doc->AddClipGroup(doc->FirstLayer(), "clip");
  AIArtHandle mask = Rect(clip, {0, 50, 50, 0}, "mask");
  doc->ClipMask(mask);
  Rect(clip, {10, 40, 20, 30}, "inside");
  doc->Tag(clip, "cg");
  AIArtHandle plain = doc->AddGroup(doc->FirstLayer(), "plain");
  Rect(plain, {0, 5, 5, 0}, "p1");
  doc->Tag(plain, "cg");
  const json reply = Panel("clipping", {{"mode", "release"}, {"tagSearch", "cg"}, {"seriesTag", "r"}, {"seriesStart", 5}});
  EXPECT_EQ(reply, (json{{"eventType", "clipping"}, {"mode", "release"}, {"tagSearch", "cg"}}));
  EXPECT_FALSE(Alive(clip));
  EXPECT_TRUE(Alive(plain));
  const auto top = ChildrenOf(layer);
  // The clip group at index 2 gives way to its two members: front, back, mask, inside, plain.
  ASSERT_EQ(top.size(), 5u);
  EXPECT_EQ(doc->NamesOf({top[2], top[3]}), (Names{"mask", "inside"}));
  // Numbers follow document order from the start value, one for each released art: 5 for the mask,
  // 6 for the art behind it.
  EXPECT_EQ(TagTexts(top[2]), (Names{"r5"}));
  EXPECT_EQ(TagTexts(top[3]), (Names{"r6"}));
  EXPECT_EQ(ChildNames(plain), (Names{"p1"}));
  // The plain group still carries the tag, so the search succeeds. Having nothing to release is no
  // error, unlike finding no art.
  EXPECT_EQ(Panel("releaseClipGroup", {{"tagSearch", "cg"}}), (json{{"eventType", "releaseClipGroup"}, {"tagSearch", "cg"}}));
  EXPECT_EQ(Panel("releaseClipGroup", {{"tagSearch", "none"}})["error"], "No artwork found");
}

}  // namespace
}  // namespace objects_test
