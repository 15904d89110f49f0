// "pathfinder", "makeCompoundPath" and "compoundPath" on real geometry: two
// squares (0, 0)–(100, 100) and (50, 50)–(150, 150), the second in front.
#include "TwoSquares.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Both squares measure 100 × 100 = 10000 and share the 50 × 50 = 2500 corner, and the areas
// expected of the two squares below follow from these two numbers. Googletest builds the fixture
// anew for each test, so edits last only within one test; loops that run several modes must
// restore the squares themselves.
class Structure : public TwoSquares {
 protected:
  // Sends the request for both squares and returns the panel's reply. Keys in `extra` are merged
  // last, so they replace "tagSearch" or "mode" when they repeat them. The default is an empty
  // object because update() throws on a json value that is not an object.
  json Pathfinder(const std::string& mode, const json& extra = json::object()) {
    json payload = {{"tagSearch", "a|b"}, {"mode", mode}};
    payload.update(extra);
    return Panel("pathfinder", payload);
  }
};

// Checks the result's kind, area, tags and selection for each mode. With 10000 per square and 2500
// shared: unite 10000 + 10000 - 2500 = 17500, either subtraction 10000 - 2500 = 7500, exclude
// 17500 - 2500 = 15000. Exclude leaves a hole-like overlap, hence a compound path instead of a
// single path.
TEST_F(Structure, ShapeModesGiveOneArtWhereTheTopSquareStood) {
  struct Case {
    const char* mode;
    ai_int16 type;
    double area;
  };
  const Case cases[] = {
      {"unite", kPathArt, 17500},          {"intersect", kPathArt, 2500}, {"minusFront", kPathArt, 7500},
      {"minusBack", kPathArt, 7500},       {"exclude", kCompoundPathArt, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // An untagged bystander at the back of the layer: it must survive, and it shows that the
    // result goes in front of it, not at the back.
    AIArtHandle other = Rect(doc->FirstLayer(), {400, 100, 410, 90}, "other");
    const json reply = Pathfinder(c.mode, {{"seriesTag", "row"}, {"seriesStart", 3}});
    EXPECT_EQ(reply, (json{{"eventType", "pathfinder"}, {"tagSearch", "a|b"}}));
    // The result and "other": both operands are gone and just one art replaced them. The assertion
    // is fatal because the checks below rely on Top() being that result.
    ASSERT_EQ(ChildrenOf(layer).size(), 2u);
    AIArtHandle result = Top();
    EXPECT_EQ(TypeOf(result), c.type);
    EXPECT_NEAR(AreaOf(result), c.area, 0.01);
    // The one result carries the tags of both operands, followed by the series tag, whose number
    // starts at seriesStart: "row" and 3 give "row3".
    EXPECT_EQ(TagTexts(result), (Names{"a", "b", "row3"}));
    EXPECT_TRUE(doc->Model(result).Has(kArtSelected));
    EXPECT_FALSE(Alive(front));
    EXPECT_FALSE(Alive(back));
    // Fresh squares for the next mode.
    Dispose(result);
    // New art goes in at the back, so if "other" stayed, the next squares would lie behind it and
    // Top() would answer "other" instead of the next result.
    Dispose(other);
    AddSquares();
  }
}

// Divide cuts along every edge: the overlap of 2500 and two remainders of 7500. Trim keeps the
// front square whole and cuts the back one to 7500. Crop keeps only what lies inside the front
// square, 2500.
TEST_F(Structure, DivisionModesGiveAGroupOfPieces) {
  struct Case {
    const char* mode;
    std::vector<double> areas;  // of the pieces, front to back
  };
  const Case cases[] = {
      {"divide", {2500, 7500, 7500}},
      {"trim", {10000, 7500}},
      {"merge", {17500}},  // same paint: trimmed pieces united
      {"crop", {2500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_FALSE(Pathfinder(c.mode).contains("error"));
    AIArtHandle result = Top();
    ASSERT_EQ(TypeOf(result), kGroupArt);
    std::vector<double> areas;
    // Areas are rounded to whole numbers so that the vectors can be compared exactly despite
    // floating-point error. Both lists are then sorted, which leaves the order of the pieces
    // within the group unchecked.
    for (AIArtHandle piece : ChildrenOf(result)) areas.push_back(std::round(AreaOf(piece)));
    std::sort(areas.begin(), areas.end());
    std::vector<double> expected = c.areas;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(areas, expected);
    EXPECT_EQ(TagTexts(result), (Names{"a", "b"}));
    Dispose(result);
    // Also runs after the last mode, which leaves the squares that the outline request below works
    // on.
    AddSquares();
  }
  // Outline: the edges of the three faces as open, stroked paths.
  EXPECT_FALSE(Pathfinder("outline").contains("error"));
  const auto pieces = ChildrenOf(Top());
  EXPECT_EQ(pieces.size(), 3u);
  for (AIArtHandle piece : pieces) {
    const auto* path = doc->Model(piece).As<hostapp::PathData>();
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->closed);
    EXPECT_TRUE(hostapp::PathStyleOf(*doc->Model(piece).style).stroke);
    EXPECT_FALSE(hostapp::PathStyleOf(*doc->Model(piece).style).fill);
  }
}

// Only the back square is stroked, so the stroke on the result tells whose paint was used.
// AddSquares points `back` at a new square, which is why the stroke is applied again before the
// second request.
TEST_F(Structure, ResultsTakeTheTopOperandsPaintMinusFrontTheBackOnes) {
  doc->Stroke(back, 4);
  Pathfinder("unite");
  EXPECT_FALSE(hostapp::PathStyleOf(*doc->Model(Top()).style).stroke);
  Dispose(Top());
  AddSquares();
  doc->Stroke(back, 4);
  Pathfinder("minusFront");
  EXPECT_TRUE(hostapp::PathStyleOf(*doc->Model(Top()).style).stroke);
}

TEST_F(Structure, AnUnknownOrMissingModeChangesNothing) {
  AIArtHandle text = doc->AddTextFrame(doc->FirstLayer(), "hello", {0, 0}, "text");
  // The text matches the search on purpose. Combining outlines text first, so a mode checked only
  // after that step would show up as a difference between the two dumps.
  doc->Tag(text, "a");
  const json before = doc->Dump();
  // One payload has no mode and the other has "Unite" with a capital: names are matched
  // case-sensitively, and both cases give the same error.
  for (const json& payload : {json{{"tagSearch", "a|b"}}, json{{"tagSearch", "a|b"}, {"mode", "Unite"}}}) {
    EXPECT_EQ(Panel("pathfinder", payload),
              (json{{"error", "Invalid mode"}, {"eventType", "pathfinder"}, {"tagSearch", "a|b"}}));
  }
  EXPECT_EQ(doc->Dump(), before);
  EXPECT_EQ(Panel("pathfinder", {{"tagSearch", "nothing"}, {"mode", "unite"}})["error"], "Tagged art not found");
  EXPECT_EQ(Panel("pathfinder", {{"mode", "unite"}})["error"], "Tagged art not found");
  // A mode of the wrong type is reported as a payload error, not as "Invalid mode". Only the start
  // of the message is fixed here.
  EXPECT_TRUE(Panel("pathfinder", {{"tagSearch", "a"}, {"mode", 3}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Structure, OperandsTheHostCantCombine) {
  // Text is outlined first and then combined like any path; placed art the
  // host refuses.
  AIArtHandle text = doc->AddTextFrame(doc->FirstLayer(), "hello", {0, 0}, "text");
  doc->Tag(text, "t");
  EXPECT_FALSE(Panel("pathfinder", {{"tagSearch", "t"}, {"mode", "unite"}}).contains("error"));
  EXPECT_FALSE(Alive(text));
  AIArtHandle placed = doc->AddPlaced(doc->FirstLayer(), "/tmp/x.png", {0, 10, 10, 0}, "placed");
  doc->Tag(placed, "p");
  EXPECT_EQ(Panel("pathfinder", {{"tagSearch", "p|a"}, {"mode", "unite"}})["error"], "Can't combine objects");
  EXPECT_TRUE(Alive(back));
  // Disjoint squares have no intersection: nothing changes.
  AIArtHandle far = Rect(doc->FirstLayer(), {500, 100, 510, 90}, "far", "f");
  EXPECT_EQ(Panel("pathfinder", {{"tagSearch", "f|a"}, {"mode", "intersect"}})["error"], "Can't combine objects");
  EXPECT_TRUE(Alive(far));
}

// Both the group and its child "inner" match "g". The child must not count as a second operand
// beside its own group; it is consumed as part of it.
TEST_F(Structure, AGroupWithItsOwnChildCombinesOnlyTheGroup) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle inner = Rect(group, {200, 100, 300, 0}, "inner", "g");
  Rect(group, {250, 100, 350, 0}, "inner2");
  doc->Tag(group, "g");
  EXPECT_FALSE(Panel("pathfinder", {{"tagSearch", "g"}, {"mode", "unite"}}).contains("error"));
  EXPECT_FALSE(Alive(inner));
  const auto children = ChildrenOf(layer);
  ASSERT_EQ(children.size(), 3u);
  // The group was added behind the two squares, so its result is child 2. The rectangles span x
  // 200–300 and 250–350, together 150 × 100 = 15000.
  EXPECT_NEAR(AreaOf(children[2]), 15000, 0.01);
  EXPECT_EQ(TagTexts(children[2]), (Names{"g"}));
}

TEST_F(Structure, ResultsAreFoundWhereverTheOperandsLie) {
  // Operands nested in groups, and operands in two layers: the result
  // stands where the topmost operand stood and carries the tags.
  AIArtHandle outer = doc->AddGroup(doc->FirstLayer(), "outer");
  AIArtHandle inner = doc->AddGroup(outer, "inner");
  Rect(inner, {200, 100, 300, 0}, "n1", "n");
  Rect(outer, {250, 100, 350, 0}, "n2", "n");
  EXPECT_FALSE(Panel("pathfinder", {{"tagSearch", "n"}, {"mode", "unite"}}).contains("error"));
  // n1, in the inner group in front, was the topmost operand.
  ASSERT_EQ(ChildrenOf(outer), (std::vector<AIArtHandle>{inner}));
  ASSERT_EQ(ChildrenOf(inner).size(), 1u);
  AIArtHandle united = ChildrenOf(inner).at(0);
  EXPECT_NEAR(AreaOf(united), 15000, 0.01);
  EXPECT_EQ(TagTexts(united), (Names{"n"}));

  AILayerHandle second = doc->AddLayer("second");
  Rect(second, {60, 160, 160, 60}, "other", "o");
  EXPECT_FALSE(Panel("pathfinder", {{"tagSearch", "o|a"}, {"mode", "minusFront"}}).contains("error"));
  // The back square, in the other layer, minus the front one.
  std::vector<AIArtHandle> tagged;
  // Looks in both layers, so the test does not fix which of them receives the result. The
  // emptiness check must come before back(), which is undefined on an empty vector.
  for (AIArtHandle top : {layer, doc->LayerGroup(second)}) {
    for (AIArtHandle art : ChildrenOf(top)) {
      if (!TagTexts(art).empty() && TagTexts(art).back() == "o") tagged.push_back(art);
    }
  }
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(TagTexts(tagged[0]), (Names{"a", "o"}));
  // The squares overlap from 60 to 100 on both axes, 40 × 40 = 1600, which leaves 10000 - 1600 =
  // 8400.
  EXPECT_NEAR(AreaOf(tagged[0]), 8400, 0.01);
}

TEST_F(Structure, MakeCompoundPathGathersPathsWithTheEvenOddRule) {
  // The repeated "cp" must be stored once, and a series without seriesStart begins at 1, giving
  // "s1".
  const json reply = Panel("makeCompoundPath", {{"tagSearch", "a|b"}, {"tags", {"cp", "cp"}}, {"seriesTag", "s"}});
  EXPECT_EQ(reply, (json{{"eventType", "makeCompoundPath"}, {"tagSearch", "a|b"}}));
  AIArtHandle compound = Top();
  EXPECT_EQ(TypeOf(compound), kCompoundPathArt);
  EXPECT_EQ(ChildNames(compound), (Names{"front", "back"}));
  // The paths keep their own tags; the compound path gets the request's.
  EXPECT_EQ(TagTexts(compound), (Names{"cp", "s1"}));
  // The old handles still resolve after the command: the paths themselves were moved into the
  // compound path, not replaced by copies.
  EXPECT_EQ(TagTexts(front), (Names{"b"}));
  EXPECT_EQ(TagTexts(back), (Names{"a"}));
  EXPECT_TRUE(hostapp::PathStyleOf(*doc->Model(front).style).evenOdd);
  // Even-odd: the overlap is a hole.
  EXPECT_NEAR(AreaOf(compound), 15000, 0.01);
}

// The group is dissolved, its paths become direct children of the compound path, and its tag "g"
// passes to that compound path. The backmost path g2 sets the look, so g1 gains its stroke of
// width 3.
TEST_F(Structure, MakeCompoundPathTakesTheLastArtsAppearanceAndGroupsApart) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  Rect(group, {200, 100, 300, 0}, "g1");
  AIArtHandle last = Rect(group, {400, 100, 500, 0}, "g2");
  doc->Stroke(last, 3);
  doc->Tag(group, "g");
  EXPECT_FALSE(Panel("makeCompoundPath", {{"tagSearch", "g"}}).contains("error"));
  EXPECT_FALSE(Alive(group));
  AIArtHandle compound = ChildrenOf(layer).at(2);
  EXPECT_EQ(ChildNames(compound), (Names{"g1", "g2"}));
  EXPECT_EQ(TagTexts(compound), (Names{"g"}));
  for (AIArtHandle path : ChildrenOf(compound)) {
    EXPECT_TRUE(hostapp::PathStyleOf(*doc->Model(path).style).stroke);
    EXPECT_DOUBLE_EQ(hostapp::PathStyleOf(*doc->Model(path).style).strokeWidth, 3);
  }
}

// The style has two fills, a stroke and a post effect, more than a simple fill and stroke could
// carry, so a partial copy would be noticed. The even-odd rule is still set on top of the copied
// style.
TEST_F(Structure, MakeCompoundPathTakesTheWholeStyleOfTheLastArt) {
  doc->SetArtStyle(back, json::parse(R"({"paintFields": [
      {"kind": "fill", "color": {"rgb": [1, 0, 0]}},
      {"kind": "fill", "color": {"rgb": [0, 0, 1]}, "transparency": {"Opacity": {"real": 0.5}}},
      {"kind": "stroke", "color": {"rgb": [0, 1, 0]}, "width": 4}],
    "postEffects": [{"name": "Adobe Gaussian Blur", "parameters": {"blur": {"real": 2.0}}}]})"));
  ASSERT_FALSE(Panel("makeCompoundPath", {{"tagSearch", "a|b"}}).contains("error"));
  const hostapp::ArtStyle& style = *doc->Model(Top()).style;
  ASSERT_EQ(style.paintFields.size(), 3u);
  EXPECT_TRUE(style.paintFields[1].transparency != nullptr);
  EXPECT_DOUBLE_EQ(style.paintFields[2].stroke.width, 4);
  ASSERT_EQ(style.postEffects.size(), 1u);
  EXPECT_EQ(style.postEffects[0].name, "Adobe Gaussian Blur");
  EXPECT_TRUE(hostapp::PathStyleOf(style).evenOdd);
}

TEST_F(Structure, MakeCompoundPathFailures) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  doc->AddPlaced(group, "/tmp/x.png", {0, 10, 10, 0}, "placed");
  doc->Tag(group, "g");
  // Taken with the placed art still in its group: the refused request must not leave the group
  // partly taken apart.
  const json before = doc->Dump();
  EXPECT_EQ(Panel("makeCompoundPath", {{"tagSearch", "g"}})["error"], "Can't make a compound path");
  EXPECT_EQ(Panel("makeCompoundPath", {{"tagSearch", "none"}})["error"], "No artwork found");
  // The empty braces make a null json value, not an empty object; the answer is the same as for a
  // search without matches.
  EXPECT_EQ(Panel("makeCompoundPath", {})["error"], "No artwork found");
  EXPECT_TRUE(Panel("makeCompoundPath", {{"tagSearch", "a"}, {"tags", "cp"}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
  EXPECT_EQ(doc->Dump(), before);
}

// A missing mode means "make", and the reply names the mode used. A wrong string such as "Make" is
// an error, whereas the number 7 falls back to "make". A single path is enough to form a compound
// path.
TEST_F(Structure, CompoundPathForwardsByMode) {
  const json made = Script("compoundPath", {{"tagSearch", "a"}, {"uid", "u1"}});
  EXPECT_EQ(made, (json{{"eventType", "compoundPath"}, {"mode", "make"}, {"tagSearch", "a"}, {"uid", "u1"}}));
  EXPECT_EQ(TypeOf(ChildrenOf(layer).at(1)), kCompoundPathArt);
  EXPECT_EQ(Script("compoundPath", {{"tagSearch", "a"}, {"mode", "Make"}, {"uid", "u2"}}),
            (json{{"error", "Unknown mode"}, {"eventType", "compoundPath"}, {"uid", "u2"}}));
  // "mode" is read leniently: another type is the default.
  const json batch = host.Batch(json::array(
      {{{"eventType", "com.zavik.event.compoundPath"}, {"data", {{"tagSearch", "b"}, {"mode", 7}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]);
  EXPECT_EQ(TypeOf(ChildrenOf(layer).at(0)), kCompoundPathArt);
}

TEST_F(Structure, ReleaseCompoundPathCopiesItsPathsInPlace) {
  Panel("makeCompoundPath", {{"tagSearch", "a|b"}, {"tags", {"cp"}}});
  AIArtHandle compound = Top();
  // A plain path that shares the tag "cp": release must pass over it and leave it alive.
  AIArtHandle plain = Rect(doc->FirstLayer(), {400, 10, 410, 0}, "plain", "cp");
  const json reply = Script("compoundPath", {{"mode", "release"}, {"tagSearch", "cp"}, {"seriesTag", "p"}});
  EXPECT_EQ(reply, (json{{"eventType", "compoundPath"}, {"mode", "release"}, {"tagSearch", "cp"}}));
  EXPECT_FALSE(Alive(compound));
  // The released paths take the compound path's place in the stacking order, ahead of "plain", and
  // the series numbers them front to back.
  EXPECT_EQ(ChildNames(layer), (Names{"front", "back", "plain"}));
  const auto top = ChildrenOf(layer);
  // The copies come back with the paths' own tags.
  EXPECT_EQ(TagTexts(top[0]), (Names{"b", "p1"}));
  EXPECT_EQ(TagTexts(top[1]), (Names{"a", "p2"}));
  // Exactly one match shows that the path inside the released compound path is no longer found
  // beside its copy.
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "a"}})["uuid"].size(), 1u);
  EXPECT_TRUE(Alive(plain));
  EXPECT_EQ(TypeOf(top[0]), kPathArt);
}

}  // namespace
}  // namespace objects_test
