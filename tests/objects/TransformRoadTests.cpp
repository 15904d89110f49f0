// "transform" and "translate" through the roads, on a 100 × 50 rectangle
// {0, 50, 100, 0} tagged "r" whose numbers are worked out by hand.
#include <cmath>

#include "ObjectRoad.h"

namespace objects_test {
namespace {

class Transforming : public ObjectRoad {
 protected:
  Transforming() : ObjectRoad(WithHardSoft()) {}
  // It is static because the constructor calls it for the base class argument, before the object
  // exists. The shared list is copied, so adding a suite here doesn't affect other fixtures.
  static std::vector<std::pair<const char*, int>> WithHardSoft() {
    auto suites = kObjectSuites;
    suites.emplace_back("AI Hard Soft Suite", 6);
    return suites;
  }
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    rect = Rect(doc->FirstLayer(), {0, 50, 100, 0}, "rect", "r");
  }
  // The defaults are filled in only where the test gave no value of its own, so a test can still
  // choose another tag, an empty one or the artboard ruler.
  json Transform(json payload) {
    if (!payload.contains("tagSearch")) payload["tagSearch"] = "r";
    if (!payload.contains("useGlobalRuler")) payload["useGlobalRuler"] = true;
    return Panel("transform", payload);
  }
  const hostapp::PathData& Path(AIArtHandle art) { return *doc->Model(art).As<hostapp::PathData>(); }
  // All four corners are written back with both handles on the anchor, giving straight sides
  // again. Tags and style stay as they are.
  void Reset() {
    hostapp::PathData& path = *doc->Model(rect).As<hostapp::PathData>();
    const AIRealPoint corners[] = {{0, 50}, {0, 0}, {100, 0}, {100, 50}};
    for (size_t i = 0; i < 4; ++i) path.segments[i] = hostapp::PathSegment{corners[i], corners[i], corners[i], true};
  }
  AIArtHandle rect = nullptr;
};

TEST_F(Transforming, EdgeCasesOfTheRequest) {
  // Turned by 45°, the 100 by 50 rectangle spans (100 + 50) / √2 = 106.07 both ways, so its bounds
  // reach 53.03 from the centre.
  const double s45 = 150 / std::sqrt(2.0) / 2;  // half the side of a rectangle turned by 45°
  // The left and right sides lie 50 from the centre, and a vertical shear of 30° shifts them by 50
  // * tan 30° = 28.87, one up and the other down.
  const double t30 = 50 * std::tan(30 / 180.0 * 3.141592653589793);
  // The bounds are what the rectangle must have after the command, and transformations work about
  // its centre (50, 25) where no anchor is given. Doubling the width therefore gives -50 to 150,
  // and widening by 10 gives -5 to 105.
  struct Case {
    const char* what;
    json payload;
    AIRealRect bounds;
  };
  // Some settings override others. A distance replaces deltaX, moving 10 and not 15, and an angle
  // turns the art only when no distance comes with it. "shrink" cuts a factor of 3 to 1 and -3 to
  // -1, and "enlarge" raises 0.5 to 1, so these bounds stay put. An x alone places the top left
  // corner, while "left" alone places the centre; given with an xy anchor, "left" acts on the top
  // left corner instead.
  const Case cases[] = {
      {"rotation about the centre", {{"rotation", 90}, {"anchorPoint", "c"}}, {25, 75, 75, -25}},
      {"angle alone rotates", {{"angle", 45}}, {50 - s45, 25 + s45, 50 + s45, 25 - s45}},
      {"angle with distance moves", {{"angle", 45}, {"distance", 10}}, {7.0711, 57.0711, 107.0711, 7.0711}},
      {"distance alone along x", {{"distance", 10}, {"deltaX", 5}}, {10, 50, 110, 0}},
      {"scale sets both", {{"scale", 2}}, {-50, 75, 150, -25}},
      {"scale without proportions", {{"scale", 2}, {"keepProportions", false}}, {-50, 75, 150, -25}},
      {"width alone", {{"width", 200}}, {-50, 50, 150, 0}},
      {"width kept in proportion", {{"width", 200}, {"keepProportions", true}}, {-50, 75, 150, -25}},
      {"a width change wins", {{"width", 200}, {"widthDiff", 10}}, {-5, 50, 105, 0}},
      {"shrink in any case", {{"scaleH", 3}, {"fittingMethod", "SHRINK"}}, {0, 50, 100, 0}},
      {"enlarge", {{"scaleH", 0.5}, {"fittingMethod", "enlarge"}}, {0, 50, 100, 0}},
      {"shrink keeps the sign", {{"scaleH", -3}, {"fittingMethod", "shrink"}}, {0, 50, 100, 0}},
      {"vertical shear", {{"shearV", 30}}, {0, 50 + t30, 100, -t30}},
      {"bottom right placed", {{"xyAnchorPoint", "BR"}, {"x", 100}, {"y", 100}}, {0, 150, 100, 100}},
      {"bottom right keeps its x", {{"xyAnchorPoint", "BR"}, {"y", 100}}, {0, 150, 100, 100}},
      {"x alone places the top left", {{"x", 100}}, {100, 50, 200, 0}},
      {"left alone places the centre", {{"left", 100}}, {50, 50, 150, 0}},
      {"left replaces the xy anchor", {{"left", 100}, {"xyAnchorPoint", "C"}}, {100, 50, 200, 0}},
      {"inches", {{"deltaX", 1}, {"units", "in"}}, {72, 50, 172, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same rectangle, so the cases don't depend on their order.
    Reset();
    const json reply = Transform(c.payload);
    EXPECT_FALSE(reply.contains("error")) << reply;
    EXPECT_RECT_NEAR(Bounds(rect), c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom, 1e-4);
  }
}

TEST_F(Transforming, TheReplyEchoesWhatWasRead) {
  // The reply lists the full set of resolved values, with 0 for moves and 1 for scales that
  // weren't given. The anchor is not among them.
  EXPECT_EQ(Transform({{"rotation", 90}, {"anchorPoint", "c"}, {"uid", "7"}}),
            (json{{"eventType", "transform"}, {"tagSearch", "r"}, {"uid", "7"}, {"rotation", 90.0}, {"shearH", 0.0},
                  {"shearV", 0.0}, {"scaleH", 1.0}, {"scaleV", 1.0}, {"deltaX", 0.0}, {"deltaY", 0.0}}));
  const json polar = Transform({{"angle", 45}, {"distance", 10}, {"shearV", 30}, {"scale", 2}});
  // The angle served as the direction of the distance and so is not reported as a rotation; 10 *
  // cos 45° gives the 7.0711 below.
  EXPECT_EQ(polar["rotation"], 0.0);
  EXPECT_NEAR(polar["deltaX"].get<double>(), 7.0711, 1e-4);
  EXPECT_EQ(polar["shearV"], 30.0);
  EXPECT_EQ(polar["scaleH"], 2.0);
  // An empty search finds nothing, yet the values that were read still come back beside the error.
  // A plain "shear" counts as the horizontal one.
  const json none = Transform({{"tagSearch", ""}, {"shear", 15}});
  EXPECT_EQ(none["error"], "No artwork found");
  EXPECT_EQ(none["shearH"], 15.0);
  EXPECT_TRUE(none.contains("deltaY"));
}

TEST_F(Transforming, FlipsMirrorAboutTheCentre) {
  // A rectangle looks the same after a mirroring, so a triangle is used. Its third corner starts
  // at (0, 50); mirrored about the centre, 0 becomes 100 across and 50 becomes 0 down, while the
  // bounds stay the same.
  AIArtHandle triangle = doc->AddPath(doc->FirstLayer(), {{0, 0}, {100, 0}, {0, 50}}, true, "triangle");
  doc->Tag(triangle, "t");
  Transform({{"tagSearch", "t"}, {"flip", "H"}});
  EXPECT_DOUBLE_EQ(Path(triangle).segments[2].anchor.h, 0);
  Transform({{"tagSearch", "t"}, {"flip", "hv"}});
  EXPECT_DOUBLE_EQ(Path(triangle).segments[2].anchor.h, 100);
  EXPECT_DOUBLE_EQ(Path(triangle).segments[2].anchor.v, 0);
  EXPECT_RECT_NEAR(Bounds(triangle), 0, 50, 100, 0, 1e-12);
}

TEST_F(Transforming, StrokesScaleOnceAndNestedArtMovesWithItsGroup) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle inner = Rect(group, {200, 50, 300, 0}, "inner", "g");
  doc->Stroke(inner, 1);
  doc->Tag(group, "g");
  // Both the group and its child carry the tag. If the child were scaled on its own as well, its
  // stroke would be 4 and its bounds larger; scaled once with the group, the stroke is 2.
  Transform({{"tagSearch", "g"}, {"scale", 2}});
  EXPECT_DOUBLE_EQ(hostapp::PathStyleOf(*doc->Model(inner).style).strokeWidth, 2);
  EXPECT_RECT_NEAR(Bounds(inner), 150, 75, 350, -25, 1e-9);
  // With scaleLines off the shape still doubles, but the stroke keeps the width it had.
  Transform({{"tagSearch", "g"}, {"scale", 2}, {"scaleLines", false}});
  EXPECT_DOUBLE_EQ(hostapp::PathStyleOf(*doc->Model(inner).style).strokeWidth, 2);
}

TEST_F(Transforming, ArtboardRulerCoordinates) {
  // The rulers count from the active artboard's top left corner downwards.
  Transform({{"x", 10}, {"y", 10}, {"useGlobalRuler", false}});
  EXPECT_RECT(Bounds(rect), 10, 782, 110, 732);
  const int32_t board = doc->AddArtboard("off origin", {1000, 500, 1500, 0});
  doc->SetActiveArtboard(board);
  // The same request now counts from the active artboard's corner (1000, 500), giving 1010 and
  // 490.
  Transform({{"x", 10}, {"y", 10}, {"useGlobalRuler", false}});
  EXPECT_RECT(Bounds(rect), 1010, 490, 1110, 440);
  // The ruler's own origin is counted from the artboard's corner, 5 to the right and 7 down, so
  // the result shifts to 1015 and 483.
  doc->Doc().artboards[board].rulerOrigin = {5, 7};
  Transform({{"x", 10}, {"y", 10}, {"useGlobalRuler", false}});
  EXPECT_RECT(Bounds(rect), 1015, 483, 1115, 433);
}

TEST_F(Transforming, TheCornerPolicyIsSetOnlyOverKnownValuesAndRestored) {
  auto& prefs = host.App().Prefs();
  // Whichever value the preference held, it must be the same after the command; the test looks at
  // it only then.
  for (int32_t before : {2, 0}) {
    prefs.Set("", "policyForPreservingCorners", before);
    Transform({{"scale", 2}, {"scaleCorners", true}});
    EXPECT_EQ(std::get<int32_t>(*prefs.Find("", "policyForPreservingCorners")), before);
  }
}

TEST_F(Transforming, BadInputMovesNothing) {
  // Wrong types are refused, not converted: the text "90" is not a number, and neither 1 nor 0
  // stands for a boolean.
  for (const json& payload : {json{{"rotation", "90"}}, json{{"anchorPoint", 1}}, json{{"scale", true}},
                              json{{"keepProportions", 1}}, json{{"angle", "45"}}, json{{"transformObjects", 0}}}) {
    EXPECT_TRUE(Transform(payload)["error"].get<std::string>().starts_with("Invalid payload")) << payload;
    EXPECT_RECT(Bounds(rect), 0, 50, 100, 0);
  }
  // The closing brace is left out on purpose, and raw text is the only way to send that. The whole
  // reply is compared, not just its beginning.
  EXPECT_EQ(host.Send("transform", "{\"tagSearch\": \"r\"")[0].data,
            R"({"error":"Invalid payload: not JSON","eventType":"transform"})");
  // Numbers beyond the finite range, a right-angle shear and a zero scale
  // reach the host as matrices it refuses: none of the art moves.
  for (const json& payload : {json{{"width", 1e308}}, json{{"width", 1e308}, {"units", "in"}},
                              json{{"deltaX", 1e308}}, json{{"scale", 0}}, json{{"shear", 90}}}) {
    EXPECT_EQ(Transform(payload).value("error", ""), "Can't transform objects") << payload;
    EXPECT_RECT(Bounds(rect), 0, 50, 100, 0);
  }
}

TEST_F(Transforming, TranslateByDeltasOrPolarOffsets) {
  const json inches = Panel("translate", {{"tagSearch", "r"}, {"deltaX", 1}, {"units", "in"}});
  EXPECT_EQ(inches, (json{{"eventType", "translate"}, {"tagSearch", "r"}, {"deltaX", 1.0}, {"deltaY", 0.0}}));
  EXPECT_RECT(Bounds(rect), 72, 50, 172, 0);
  Reset();
  // For 90° the whole distance goes into deltaY. The cosine of the rounded angle is tiny but not
  // zero, and the reply must pass that number on unrounded, hence both checks on deltaX.
  const json polar = Script("translate", {{"tagSearch", "r"}, {"distance", 10}, {"angle", 90}});
  EXPECT_DOUBLE_EQ(polar["deltaY"].get<double>(), 10);
  EXPECT_NEAR(polar["deltaX"].get<double>(), 0, 1e-15);
  EXPECT_NE(polar["deltaX"].get<double>(), 0);
  EXPECT_RECT_NEAR(Bounds(rect), 0, 60, 100, 10, 1e-12);
  Reset();
  // Without an angle, "translate" ignores the distance and takes the deltas, so the rectangle
  // moves up by 3 alone. "transform" differs here: a distance alone moves the art along x.
  Panel("translate", {{"tagSearch", "r"}, {"distance", 10}, {"deltaY", 3}});
  EXPECT_RECT(Bounds(rect), 0, 53, 100, 3);

  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "group");
  AIArtHandle inner = Rect(group, {0, 10, 10, 0}, "inner", "n");
  doc->Tag(group, "n");
  const json batch = host.Batch(
      json::array({{{"eventType", "com.zavik.event.translate"}, {"data", {{"tagSearch", "n"}, {"deltaX", 5}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]);
  // Unlike "transform", this command moves every match: the child goes 5 with its group and 5 by
  // itself, 10 in all.
  EXPECT_RECT(Bounds(inner), 10, 10, 20, 0);
  EXPECT_EQ(Panel("translate", {{"tagSearch", "none"}})["error"], "No artwork found");
  EXPECT_TRUE(Panel("translate", {{"tagSearch", "r"}, {"deltaX", "5"}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
}

}  // namespace
}  // namespace objects_test
