// Releasing containers, removing clip masks and the corner policy around a
// transformation, in-process on a stand-in document.
#include "ObjectKit.h"
#include "common/CornerPolicy.h"
#include "objects/Containers.h"

namespace objects_test {
namespace {

// Exercises container release, ungrouping and clip mask removal, then the corner preference that
// is switched around a transformation. The container tests build small layer stacks, call the
// function directly, and compare the names left in the layer, because children are copied and old
// handles may be dead. The preference tests set a value, run a transformation or a scope, and
// check that the value returns afterwards.
class Containers : public ObjectKit {
 protected:
  // Lists the direct children of the first layer in stacking order. Nested art is left out, so a
  // released child shows up here only once it has left its container.
  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (const auto& child : doc->Model(doc->LayerGroup(doc->FirstLayer())).children) {
      names.push_back(child->name);
    }
    return names;
  }
  // Asks the document registry about the handle instead of dereferencing it, which makes it usable
  // on art that has been disposed of.
  bool Alive(AIArtHandle art) { return kit.App().Documents().LiveArt(art) != nullptr; }
};

TEST_F(Containers, ReleasingCopiesTheChildrenWhereTheContainerStood) {
  NEEDS_SUITES(sAIGroup);
  doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}, "above");
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
  doc->AddRect(group, {0, 1, 1, 0}, "a");
  doc->AddRect(group, {0, 1, 1, 0}, "b");
  doc->AddRect(group, {0, 1, 1, 0}, "c");
  doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}, "below");
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer(), "empty");

  ArtList released;
  ASSERT_TRUE(ReleaseContainer(group, released));
  EXPECT_FALSE(Alive(group));
  EXPECT_EQ(doc->NamesOf(released), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"above", "a", "b", "c", "below", "empty"}));
  // An empty container is refused and kept, and the list still holds the three copies from the
  // call before.
  EXPECT_FALSE(ReleaseContainer(empty, released));
  EXPECT_TRUE(Alive(empty));
  EXPECT_EQ(released.size(), 3u);
}

TEST_F(Containers, UngroupNamesTheCopyOfASingleChildOnly) {
  NEEDS_SUITES(sAIGroup);
  AIArtHandle one = doc->AddGroup(doc->FirstLayer(), "one");
  doc->AddRect(one, {0, 1, 1, 0}, "only");
  AIArtHandle two = doc->AddGroup(doc->FirstLayer(), "two");
  doc->AddRect(two, {0, 1, 1, 0}, "x");
  doc->AddRect(two, {0, 1, 1, 0}, "y");
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer(), "empty");

  // A deliberately bogus non-null handle: the later checks can pass only if UngroupArt writes the
  // result itself.
  AIArtHandle single = reinterpret_cast<AIArtHandle>(1);
  ASSERT_TRUE(UngroupArt(one, single));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(doc->NameOf(single), "only");
  ASSERT_TRUE(UngroupArt(two, single));
  // With two children there is no single copy to name, so the handle is reset to null although the
  // ungrouping succeeds.
  EXPECT_EQ(single, nullptr);
  EXPECT_FALSE(UngroupArt(empty, single));
  // The value was already null from the call before, so this shows that a refusal doesn't set it.
  EXPECT_EQ(single, nullptr);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"only", "x", "y", "empty"}));
}

TEST_F(Containers, RemovingTheClipMask) {
  NEEDS_SUITES(sAIGroup);
  // Mask and one picture: the picture's copy takes the group's place.
  AIArtHandle single = doc->AddClipGroup(doc->FirstLayer(), "single");
  doc->ClipMask(doc->AddRect(single, {0, 10, 10, 0}, "mask1"));
  doc->AddRaster(single, {0, 20, 20, 0}, 2, 2, "picture");
  // Mask and two art: the same group, unclipped, without its mask.
  AIArtHandle pair = doc->AddClipGroup(doc->FirstLayer(), "pair");
  doc->AddRect(pair, {0, 1, 1, 0}, "p");
  // The mask sits between the two other children, so it has to be found by its clip flag and not
  // by its position.
  doc->ClipMask(doc->AddRect(pair, {0, 10, 10, 0}, "mask2"));
  doc->AddRect(pair, {0, 1, 1, 0}, "q");
  AIArtHandle plain = doc->AddGroup(doc->FirstLayer(), "plain");
  doc->AddRect(plain, {0, 1, 1, 0});
  doc->AddRect(plain, {0, 1, 1, 0});
  AIArtHandle unmasked = doc->AddClipGroup(doc->FirstLayer(), "unmasked");
  doc->AddRect(unmasked, {0, 1, 1, 0});
  doc->AddRect(unmasked, {0, 1, 1, 0});
  AIArtHandle path = doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}, "path");

  // The group is gone after this, so the returned handle is the one way on to the picture.
  AIArtHandle picture = RemoveClipMaskOfGroup(single);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(doc->NameOf(picture), "picture");
  EXPECT_FALSE(Alive(single));
  EXPECT_EQ(RemoveClipMaskOfGroup(pair), pair);
  EXPECT_FALSE(doc->Model(pair).As<hostapp::GroupData>()->clipped);
  EXPECT_EQ(doc->NamesOf({doc->Find("p"), doc->Find("q")}), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(doc->Model(pair).children.size(), 2u);
  // A group that isn't clipped and a clipped group without a mask both give null, whereas art that
  // is no group comes back as itself.
  EXPECT_EQ(RemoveClipMaskOfGroup(plain), nullptr);
  EXPECT_EQ(RemoveClipMaskOfGroup(unmasked), nullptr);
  EXPECT_EQ(RemoveClipMaskOfGroup(path), path);
  EXPECT_EQ(RemoveClipMaskOfGroup(nullptr), nullptr);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"picture", "pair", "plain", "unmasked", "path"}));
}

class CornerPolicy : public ObjectKit {
 protected:
  void SetPolicy(int32_t value) { kit.App().Prefs().Set("", "policyForPreservingCorners", value); }
  // The optional is dereferenced unchecked, so a test must call SetPolicy first.
  int32_t Policy() { return std::get<int32_t>(*kit.App().Prefs().Find("", "policyForPreservingCorners")); }
};

TEST_F(CornerPolicy, TheValueReadIsRestoredWhateverItWas) {
  NEEDS_SUITES(sAITransformArt);
  AIArtHandle rect = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  doc->Stroke(rect, 1);
  const AIRealMatrix twice{2, 0, 0, 2, 0, 0};
  // 7 stands beside the other values to show that whatever was read is put back, with no mapping
  // to a known setting.
  for (int32_t before : {0, 2, 7}) {
    SCOPED_TRACE(before);
    SetPolicy(before);
    // An empty list counts as success and must leave the preference as it was too.
    EXPECT_TRUE(TransformArtWithCornerPolicy({}, twice));
    EXPECT_EQ(Policy(), before);
  }
  SetPolicy(0);
  ASSERT_TRUE(TransformArtWithCornerPolicy({rect}, twice));
  EXPECT_EQ(Policy(), 0);
  EXPECT_RECT_NEAR(Bounds(rect), 0, 20, 20, 0, 1e-12);
  // The stroke scales with the art: a width of 1 under a factor of 2 becomes 2.
  EXPECT_DOUBLE_EQ(hostapp::PathStyleOf(*doc->Model(rect).style).strokeWidth, 2);
}

TEST_F(CornerPolicy, RefusalsStopTheListAndStillRestore) {
  NEEDS_SUITES(sAITransformArt);
  AIArtHandle a = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  AIArtHandle b = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  AIArtHandle c = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  // Disposing of the middle art makes its transformation fail, which splits the list into a part
  // before and a part after the refusal.
  ASSERT_EQ(sAIArt->DisposeArt(b), kNoErr);
  SetPolicy(2);
  EXPECT_FALSE(TransformArtWithCornerPolicy({a, b, c}, {1, 0, 0, 1, 5, 0}));
  EXPECT_EQ(Policy(), 2);
  // There is no rollback across the list: the first art keeps its move by 5, and the third is not
  // reached.
  EXPECT_RECT_NEAR(Bounds(a), 5, 10, 15, 0, 0);
  EXPECT_RECT_NEAR(Bounds(c), 0, 10, 10, 0, 0);
}

TEST_F(CornerPolicy, AScopeOverKnownValuesOnly) {
  SetPolicy(2);
  {
    const CornerPolicyScope scope(kScaleCorners, true);
    // Inside the scope 2 is switched to 1, while the same scope below leaves 0 alone.
    EXPECT_EQ(Policy(), 1);
  }
  EXPECT_EQ(Policy(), 2);
  SetPolicy(0);
  {
    const CornerPolicyScope scope(kScaleCorners, true);
    EXPECT_EQ(Policy(), 0);
  }
  EXPECT_EQ(Policy(), 0);
  // A setting that can't be read can't be put back: it is not touched.
  kit.App().FaultInjection().Fail(kAIPreferenceSuite, "GetIntegerPreference");
  {
    const CornerPolicyScope scope(kScaleCorners, false);
    EXPECT_EQ(Policy(), 0);
  }
  EXPECT_EQ(Policy(), 0);
}

}  // namespace
}  // namespace objects_test
