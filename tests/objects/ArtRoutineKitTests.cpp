// Bounds, transform targets, artboard lookups, layer insertion points and
// the art-tree routines.
#include "ObjectKit.h"
#include "common/ArtId.h"
#include "common/Documents.h"
#include "common/Layers.h"
#include "common/PreferenceWrites.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"
#include "objects/ArtTree.h"
#include "objects/ArtWithSegment.h"
#include "objects/ArtboardLookup.h"

namespace objects_test {
namespace {

using Routines = ObjectKit;

// The first art in the list must measure, otherwise the whole call fails, as it does for an empty
// list. Later art without bounds, such as an empty group, is skipped.
TEST_F(Routines, ListBoundsNeedTheFirstArt) {
  NEEDS_SUITES(sAIRealMath, sAIGroup);
  AIArtHandle a = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  AIArtHandle b = doc->AddRect(doc->FirstLayer(), {20, 30, 40, 5});
  AIArtHandle empty = doc->AddGroup(doc->FirstLayer());
  AIRealRect r{1, 2, 3, 4};
  EXPECT_FALSE(ArtListBounds({}, r, true, false));
  EXPECT_FALSE(ArtListBounds({empty, a}, r, true, false));
  // Rectangles are left, top, right, bottom with y pointing up, so the union takes the larger top,
  // 30, and the smaller bottom, 0.
  ASSERT_TRUE(ArtListBounds({a, empty, b}, r, false, false));
  EXPECT_RECT_NEAR(r, 0, 30, 40, 0, 0);
  // Art that doesn't measure has no anchor point and is never moved by it.
  EXPECT_FALSE(ArtAnchorPoint(empty, "C", "move", true, true));
  EXPECT_EQ(ArtAnchorPoint(b, "BR", "distort", true, true)->h, 40);
}

// Two clip groups sit in a plain group, each with a mask and a larger path below it. Measured as
// clipped, the outer group spans just the two masks; unclipped, the paths count in full.
TEST_F(Routines, ClippedGroupsMeasureAsTheirClipPaths) {
  NEEDS_SUITES(sAIRealMath, sAIGroup);
  AIArtHandle outer = doc->AddGroup(doc->FirstLayer());
  AIArtHandle first = doc->AddClipGroup(outer);
  AIArtHandle mask = doc->AddRect(first, {0, 10, 10, 0});
  doc->ClipMask(mask);
  doc->AddRect(first, {-50, 50, 50, -50});
  AIArtHandle second = doc->AddClipGroup(outer);
  doc->ClipMask(doc->AddRect(second, {100, 20, 120, 15}));
  doc->AddRect(second, {90, 90, 200, -90});

  EXPECT_EQ(FindClipMaskChild(first), mask);
  // The search covers direct children: both masks lie one level deeper than the outer group. A
  // path, even one that is a mask itself, has none.
  EXPECT_EQ(FindClipMaskChild(outer), nullptr);
  EXPECT_EQ(FindClipMaskChild(mask), nullptr);
  AIRealRect r;
  ASSERT_TRUE(GetClippedBounds(first, r, true));
  EXPECT_RECT_NEAR(r, 0, 10, 10, 0, 0);
  // Masks {0, 10, 10, 0} and {100, 20, 120, 15} join to {0, 20, 120, 0}.
  ASSERT_TRUE(ArtListBounds({outer}, r, true, true));
  EXPECT_RECT_NEAR(r, 0, 20, 120, 0, 0);
  ASSERT_TRUE(ArtListBounds({outer}, r, true, false));
  EXPECT_RECT_NEAR(r, -50, 90, 200, -90, 0);
}

TEST_F(Routines, MovesReachLeavesButNotCompoundMembersAlone) {
  NEEDS_SUITES(sAITransformArt, sAIRealMath, sAIIntertwine);
  AIArtHandle compound = doc->AddCompoundPath(doc->FirstLayer());
  AIArtHandle member = doc->AddRect(compound, {0, 10, 10, 0});
  // A member of a compound path can't be moved by itself; the call leaves it in place. Moving the
  // compound path takes the member along.
  MoveArt(member, 5, 5);
  EXPECT_RECT_NEAR(Bounds(member), 0, 10, 10, 0, 0);
  MoveArt(compound, 5, 5);
  EXPECT_RECT_NEAR(Bounds(member), 5, 15, 15, 5, 0);

  AIArtHandle envelope = doc->AddEnvelope(doc->FirstLayer());
  AIArtHandle contents = doc->AddRect(envelope, {0, 10, 10, 0});
  // An envelope stands for its contents: the target list names the art inside, not the envelope,
  // and a move by -1 shifts that art from 0 to -1.
  ArtList targets;
  CollectTransformTargets(envelope, targets);
  EXPECT_EQ(targets, ArtList{contents});
  MoveArt(envelope, -1, 0);
  EXPECT_RECT_NEAR(Bounds(contents), -1, 10, 9, 0, 0);

  AIArtHandle group = doc->AddGroup(doc->FirstLayer());
  AIArtHandle p = doc->AddRect(group, {0, 1, 1, 0});
  AIArtHandle inner = doc->AddGroup(group);
  AIArtHandle q = doc->AddRect(inner, {0, 1, 1, 0});
  // The list still holds the envelope's contents. For nested groups the targets are the leaves in
  // tree order, without the groups, so no leaf is moved once for itself and again for a group.
  targets.clear();
  CollectTransformTargets(group, targets);
  EXPECT_EQ(targets, (ArtList{p, q}));
}

// A segment is the extent of the art along one axis, running from the lower to the higher
// coordinate: left 10 to right 30 across, and from bottom 20 upwards. The anchor is the named
// point on that same axis.
TEST_F(Routines, SegmentsAlongAnAxis) {
  NEEDS_SUITES(sAIRealMath, sAIGroup);
  AIArtHandle art = doc->AddRect(doc->FirstLayer(), {10, 40, 30, 20});
  bool ok = false;
  const ArtWithSegment across(art, true, "R", ok, true, true);
  ASSERT_TRUE(ok);
  EXPECT_EQ(across.start, 10);
  EXPECT_EQ(across.end, 30);
  EXPECT_EQ(across.anchor, 30);
  const ArtWithSegment up(art, false, "unknown", ok, true, true);
  EXPECT_EQ(up.start, 20);
  EXPECT_EQ(up.anchor, 40);  // an unknown name is the top-left in mode "move"
  // A sort comparison must be strict: an element never comes before itself.
  EXPECT_FALSE(CompareByAnchor(across, across));
  // An empty group has no bounds. The flag is shared by all three constructions, so the
  // constructor has to clear it on failure.
  ArtWithSegment broken(doc->AddGroup(doc->FirstLayer()), true, "C", ok, true, true);
  EXPECT_FALSE(ok);
}

// Artboard indexes count from 0, and names match by exact case. A valid index wins over the name.
// With -1 the name decides, and an empty or unknown name falls back to the active artboard.
TEST_F(Routines, ArtboardsByNumberNameOrActive) {
  NEEDS_SUITES(sAIArtboard);
  hostapp::Document& d = doc->Doc();
  for (const auto& [name, bounds] :
       {std::pair{"Second", AIRealRect{700, 792, 1312, 0}}, std::pair{"Third", AIRealRect{0, -100, 100, -200}}}) {
    hostapp::Artboard artboard;
    artboard.name = name;
    artboard.bounds = bounds;
    d.artboards.push_back(artboard);
  }
  // Makes an artboard other than the first active, so that a fallback to it, left edge 700, can be
  // told from one to index 0.
  d.activeArtboard = 1;
  EXPECT_EQ(FindArtboardIndexByName("Third"), 2);
  EXPECT_EQ(FindArtboardIndexByName("third"), -1);
  AIRealRect r;
  ASSERT_TRUE(GetArtboardRect(-1, "", r));
  EXPECT_EQ(r.left, 700);
  ASSERT_TRUE(GetArtboardRect(-1, "None such", r));
  EXPECT_EQ(r.left, 700);
  ASSERT_TRUE(GetArtboardRect(-1, "Third", r));
  EXPECT_EQ(r.top, -100);
  ASSERT_TRUE(GetArtboardRect(0, "Third", r));
  EXPECT_EQ(r.right, 612);
  // An index past the end fails and doesn't fall back to the active artboard.
  EXPECT_FALSE(GetArtboardRect(5, "", r));
}

TEST_F(Routines, LayerLookupsAndInsertionPoints) {
  NEEDS_SUITES(sAILayer);
  AILayerHandle top = doc->FirstLayer();
  AILayerHandle middle = doc->AddLayer("Middle");
  AILayerHandle bottom = doc->AddLayer("Bottom");
  AILayerHandle sub = doc->AddSublayer(middle, "Sub");
  // Layer numbers count from 1, so 2 is the middle layer although the name says otherwise. Numbers
  // out of range, 0 and 9 here, leave the choice to the name, which also reaches sublayers.
  EXPECT_EQ(FindLayer(2, "Bottom"), middle);
  EXPECT_EQ(FindLayer(9, "Bottom"), bottom);
  EXPECT_EQ(FindLayer(0, "Sub"), sub);
  EXPECT_EQ(FindLayerByName(""), nullptr);
  EXPECT_EQ(GetTopLevelLayer(doc->AddRect(sub, {0, 1, 1, 0})), middle);

  // Positions next to a top-level layer are turned into positions inside a neighbouring layer's
  // group: above the middle layer becomes the bottom of the top layer. Where there is no neighbour
  // on that side, the result is above or below everything, without reference art. A sublayer keeps
  // its order and refers to its own group.
  const struct {
    AILayerHandle layer;
    ai_int16 order;
    ai_int16 outOrder;
    AILayerHandle reference;  // whose group is the out art; null for none
  } cases[] = {
      {top, kPlaceAbove, kPlaceAboveAll, nullptr},      {middle, kPlaceAbove, kPlaceInsideOnBottom, top},
      {middle, kPlaceBelow, kPlaceInsideOnTop, bottom}, {bottom, kPlaceBelow, kPlaceBelowAll, nullptr},
      {bottom, kPlaceAboveAll, kPlaceInsideOnTop, top}, {top, kPlaceBelowAll, kPlaceInsideOnBottom, bottom},
      {top, kPlaceInsideOnTop, kPlaceInsideOnTop, top}, {sub, kPlaceBelow, kPlaceBelow, sub},
  };
  for (const auto& c : cases) {
    // Neither start value is a valid result, so an output left unwritten is noticed, including a
    // null that should have been stored.
    ai_int16 order = -7;
    AIArtHandle art = reinterpret_cast<AIArtHandle>(1);
    ASSERT_TRUE(LayerInsertionPoint(c.layer, c.order, order, art));
    EXPECT_EQ(order, c.outOrder);
    EXPECT_EQ(art, c.reference != nullptr ? doc->LayerGroup(c.reference) : nullptr);
  }
  // Order 0 succeeds too but leaves the order output alone.
  ai_int16 untouched = -7;
  AIArtHandle art = nullptr;
  ASSERT_TRUE(LayerInsertionPoint(top, 0, untouched, art));
  EXPECT_EQ(untouched, -7);
}

TEST_F(Routines, ArtTreeQueries) {
  AIArtHandle path = doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0});
  AIArtHandle group = doc->AddGroup(doc->FirstLayer());
  AIArtHandle innerGroup = doc->AddGroup(group);
  doc->AddRect(innerGroup, {0, 1, 1, 0});
  doc->AddPlaced(group, "a.png", {0, 1, 1, 0});
  EXPECT_EQ(GetArtTree(path), ArtList{path});
  // The tree includes its root: the group, the inner group, its path and the placed art. Counting
  // children stops at the first level, which gives 2.
  EXPECT_EQ(GetArtTree(group).size(), 4u);
  EXPECT_TRUE(CollectGroupsInArt(path).empty());
  EXPECT_EQ(CollectGroupsInArt(group), (ArtList{group, innerGroup}));
  EXPECT_EQ(CountChildren(path), 0);
  EXPECT_EQ(CountChildren(group), 2);
  EXPECT_FALSE(ArtTreeHasOnlyTypes(group, {kGroupArt, kPathArt, kTextFrameArt}));
  EXPECT_TRUE(ArtTreeHasOnlyTypes(group, {kGroupArt, kPathArt, kPlacedArt}));

  // The inner group goes because its ancestor is in the list as well, whichever comes first. The
  // path has no listed ancestor and stays.
  const ArtSet outer = RemoveNestedArt({innerGroup, path, group});
  EXPECT_EQ(outer.size(), 2u);
  EXPECT_EQ(outer.count(group), 1u);
  EXPECT_EQ(outer.count(innerGroup), 0u);
  EXPECT_TRUE(RemoveNestedArt({}).empty());
}

// Art directly on layers can't be combined with art inside a group; such a list comes back empty
// in either order. Different layers may be mixed. The result is in document order without
// duplicates, so {b, a, b} becomes {a, b}.
TEST_F(Routines, NormalizingListsForOneContainer) {
  AIArtHandle a = doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0});
  AIArtHandle group = doc->AddGroup(doc->FirstLayer());
  AIArtHandle inGroup = doc->AddRect(group, {0, 1, 1, 0});
  AILayerHandle other = doc->AddLayer("Other");
  AIArtHandle b = doc->AddRect(other, {0, 1, 1, 0});
  EXPECT_EQ(NormalizeArtList({inGroup}), ArtList{inGroup});
  EXPECT_TRUE(NormalizeArtList({a, inGroup}).empty());
  EXPECT_TRUE(NormalizeArtList({inGroup, a}).empty());
  EXPECT_EQ(NormalizeArtList({b, a, b}), (ArtList{a, b}));
}

// Writing to a preference that doesn't exist reports failure and must not create it, hence the
// check that the key is still absent.
TEST_F(Routines, IntegerPreferencesAreOnlyWrittenWhenTheyExist) {
  EXPECT_FALSE(SetIntegerPreference("", "neverStored", 3));
  EXPECT_FALSE(kit.App().Prefs().Exists("", "neverStored"));
  EXPECT_TRUE(SetIntegerPreference("", "policyForPreservingCorners", 2));
  EXPECT_EQ(std::get<int32_t>(*kit.App().Prefs().Find("", "policyForPreservingCorners")), 2);
}

}  // namespace
}  // namespace objects_test

namespace objects_test {
namespace {

TEST_F(Routines, OpenDocumentsByNumberOrPath) {
  NEEDS_SUITES(sAIDocument);
  testing_support::DocumentBuilder second(kit.App());
  // The path is set on the document model alone, since the lookup compares open documents and
  // needs no file on disk.
  second.Doc().filePath = "/tmp/zavik-objects-test/poster.ai";
  AIDocumentHandle firstHandle = FindOpenDocument(0, "");
  AIDocumentHandle byPath = FindOpenDocument(-1, "/tmp/zavik-objects-test/poster.ai");
  ASSERT_NE(firstHandle, nullptr);
  ASSERT_NE(byPath, nullptr);
  // Documents are numbered from 0, and a valid number makes the path irrelevant. An invalid number
  // leaves the path to decide, and a path that no open document has gives null.
  EXPECT_EQ(FindOpenDocument(1, "ignored"), byPath);
  EXPECT_EQ(FindOpenDocument(5, ""), nullptr);
  EXPECT_EQ(FindOpenDocument(5, "/tmp/zavik-objects-test/other.ai"), nullptr);
  EXPECT_NE(firstHandle, byPath);
}

}  // namespace
}  // namespace objects_test
