// MergeIntoSinglePath and TrimGroupChildren: containers made one path.
#include "ObjectKit.h"
#include "model/ArtAreas.h"
#include "objects/SinglePath.h"

namespace objects_test {
namespace {

class SinglePath : public ObjectKit {
 protected:
  // Names come front to back, the order in which the model keeps a layer's children.
  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (const auto& child : doc->Model(doc->LayerGroup(doc->FirstLayer())).children) {
      names.push_back(doc->NameOf(kit.App().Documents().HandleOf(child.get())));
    }
    return names;
  }
};

TEST_F(SinglePath, APathStaysAndAGroupBecomesOnePathOnTop) {
  NEEDS_SUITES(sAIPathfinder);
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  doc->AddRect(group, {0, 100, 100, 0}, "r1");
  doc->AddRect(group, {50, 150, 150, 50}, "r2");
  AIArtHandle path = doc->AddRect(doc->FirstLayer(), {300, 10, 310, 0}, "path");
  // A path needs no uniting: the same handle comes back.
  EXPECT_EQ(MergeIntoSinglePath(path), path);

  // Two squares of 10000 overlap by 2500, so their union is 17500. The new path has its own handle
  // and no name, and the old group handle is dead, so callers must go on with the result.
  AIArtHandle merged = MergeIntoSinglePath(group);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(doc->Model(merged).type, kPathArt);
  EXPECT_NEAR(hostapp::geometry::Area(*hostapp::AreaOfArt(doc->Model(merged))), 17500, 0.01);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"<Path>", "path"}));
  EXPECT_EQ(kit.App().Documents().LiveArt(group), nullptr);
}

TEST_F(SinglePath, AFailedUniteLeavesNothingBehind) {
  NEEDS_SUITES(sAIPathfinder);
  // Placed art has no path to unite, so the result is null, and the layer must hold no leftover
  // working copy.
  AIArtHandle placed = doc->AddPlaced(doc->FirstLayer(), "/tmp/x.png", {0, 10, 10, 0}, "placed");
  EXPECT_EQ(MergeIntoSinglePath(placed), nullptr);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"placed"}));
}

TEST_F(SinglePath, TrimGroupChildrenByIndex) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  for (const char* name : {"c0", "c1", "c2", "c3"}) doc->AddRect(group, {0, 1, 1, 0}, name);
  // A negative first index or a last below the first is refused and removes nothing.
  EXPECT_FALSE(TrimGroupChildren(group, -1, 2));
  EXPECT_FALSE(TrimGroupChildren(group, 2, 1));
  // Both ends are included: 1 to 2 removes c1 and c2, leaving c0 and c3.
  EXPECT_TRUE(TrimGroupChildren(group, 1, 2));
  EXPECT_EQ(doc->Model(group).children.size(), 2u);
  EXPECT_EQ(doc->NameOf(kit.App().Documents().HandleOf(doc->Model(group).children[1].get())), "c3");
  EXPECT_TRUE(TrimGroupChildren(group, 1, 9));  // past the end: what there is
  EXPECT_EQ(doc->Model(group).children.size(), 1u);
}

}  // namespace
}  // namespace objects_test
