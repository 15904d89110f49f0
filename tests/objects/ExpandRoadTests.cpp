// "expand": the flags and steps handed to the host, and what the host's
// expansion makes of strokes, plug-in art and symbol instances.
#include "ObjectRoad.h"
#include "model/ArtAreas.h"
#include "suites/ArtSuite.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

class Expanding : public ObjectRoad {
 protected:
  Expanding() : ObjectRoad({{"AI Expand Suite", 4}, {"AI Art Style Suite", 8}, {"AI Layer Suite", 13}}) {}
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    layer = doc->LayerGroup(doc->FirstLayer());
    square = Rect(doc->FirstLayer(), {0, 100, 100, 0}, "square", "s");
  }
  // The host calls of the last command, as "Expand <flags> <steps>".
  Names ExpandCalls(const json& payload) {
    host.App().ClearJournal();
    EXPECT_FALSE(Panel("expand", payload).contains("error")) << payload;
    Names calls;
    for (const std::string& entry : host.App().Journal()) {
      if (entry.starts_with("Expand ")) calls.push_back(entry);
    }
    return calls;
  }
  double AreaOf(AIArtHandle art) { return hostapp::geometry::Area(*hostapp::AreaOfArt(doc->Model(art))); }

  AIArtHandle layer = nullptr, square = nullptr;
};

TEST_F(Expanding, FlagsAndGradientSteps) {
  struct Case {
    json extra;
    const char* call;
  };
  const Case cases[] = {
      {json::object(), "Expand 0x101EF 255"},
      {{{"gradientMesh", true}}, "Expand 0x101DF -1"},
      {{{"gradientMesh", true}, {"gradientSteps", 40.7}}, "Expand 0x101DF 40"},
      {{{"gradientSteps", 0}}, "Expand 0x101EF 255"},
      {{{"gradientSteps", 300}}, "Expand 0x101EF 255"},
      {{{"gradientSteps", 20}}, "Expand 0x101EF 20"},
      {{{"gradientSteps", "20"}, {"gradientMesh", true}}, "Expand 0x101DF -1"},  // a string is ignored
      {{{"gradientSteps", 1e12}, {"gradientMesh", true}}, "Expand 0x101DF -1"},  // outside 32 bits: not given
      {{{"fill", false}}, "Expand 0x101C7 -1"},
      {{{"stroke", false}, {"fill", "no"}}, "Expand 0x101EB 255"},  // lenient: a string keeps the default
      {{{"object", false}, {"stroke", false}}, "Expand 0x10028 255"},
  };
  for (const Case& c : cases) {
    json payload = {{"tagSearch", "s"}};
    payload.update(c.extra);
    EXPECT_EQ(ExpandCalls(payload), (Names{c.call})) << payload;
  }
}

TEST_F(Expanding, AStrokeBecomesAnOutlineGroupedWithTheFill) {
  doc->Stroke(square, 10);
  const json reply = Panel("expand", {{"tagSearch", "s"}, {"seriesTag", "x"}, {"seriesStart", 4}});
  EXPECT_EQ(reply, (json{{"eventType", "expand"}, {"tagSearch", "s"}}));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 1u);
  const auto parts = ChildrenOf(top[0]);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(doc->Model(parts[0]).type, kCompoundPathArt);
  EXPECT_NEAR(AreaOf(parts[0]), 4000, 1e-6);
  EXPECT_RECT_NEAR(Bounds(parts[0]), -5, 105, 105, -5, 1e-9);
  EXPECT_EQ(parts[1], square);
  EXPECT_FALSE(hostapp::PathStyleOf(*doc->Model(square).style).stroke);
  // Only the topmost new art is numbered.
  EXPECT_EQ(TagTexts(top[0]), (Names{"x4"}));
  EXPECT_TRUE(TagTexts(parts[0]).empty());
  // Expanded again: nothing is left to expand, nothing is numbered.
  Panel("expand", {{"tagSearch", "s"}, {"seriesTag", "y"}});
  EXPECT_EQ(ChildrenOf(top[0]).size(), 2u);
  EXPECT_EQ(TagTexts(top[0]), (Names{"x4"}));
}

TEST_F(Expanding, AStrokedUnfilledPathBecomesItsOutline) {
  AIArtHandle line = doc->AddPath(doc->FirstLayer(), {{0, 0}, {100, 0}}, false, "line");
  doc->Tag(line, "l").Stroke(line, 4);
  hostapp::PathStyle view = hostapp::PathStyleOf(*doc->Model(line).style);
  view.fill = false;
  doc->Model(line).style = hostapp::WithPathStyle(*doc->Model(line).style, view, doc->Doc().colorModel);
  EXPECT_FALSE(Panel("expand", {{"tagSearch", "l"}, {"object", false}}).contains("error"));
  EXPECT_FALSE(Alive(line));
  AIArtHandle outline = ChildrenOf(layer).at(1);
  EXPECT_NEAR(AreaOf(outline), 400, 1e-6);
  EXPECT_TRUE(hostapp::PathStyleOf(*doc->Model(outline).style).fill);
}

TEST_F(Expanding, AFilledPathMakesNoNewArt) {
  const json before = doc->Dump();
  Panel("expand", {{"tagSearch", "s"}, {"object", false}, {"seriesTag", "n"}});
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Expanding, ObjectsGiveUpWhatTheyHold) {
  AIArtHandle envelope = doc->AddEnvelope(doc->FirstLayer(), "envelope");
  Rect(envelope, {0, 10, 10, 0}, "contents");
  Rect(envelope, {0, 20, 20, 0}, "mesh");
  doc->Tag(envelope, "o");
  AIArtHandle definition = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "star");
  doc->DefineSymbol("Star", definition);
  AIArtHandle instance = doc->AddSymbolInstance(doc->FirstLayer(), "Star", "instance");
  doc->SetMatrix(instance, {1, 0, 0, 1, 200, 300});
  doc->Tag(instance, "o");
  AIArtHandle unknown = doc->AddSymbolInstance(doc->FirstLayer(), "Plain", "bare");  // no definition art
  doc->Tag(unknown, "o");

  EXPECT_FALSE(Panel("expand", {{"tagSearch", "o"}, {"seriesTag", "e"}}).contains("error"));
  EXPECT_FALSE(Alive(envelope));
  EXPECT_FALSE(Alive(instance));
  EXPECT_TRUE(Alive(unknown));
  EXPECT_EQ(ChildNames(layer), (Names{"square", "contents", "star", "<Group>", "bare"}));
  AIArtHandle group = ChildrenOf(layer).at(3);
  EXPECT_RECT(Bounds(ChildrenOf(group).at(0)), 200, 310, 210, 300);
  EXPECT_EQ(TagTexts(group), (Names{"e1"}));
}

TEST_F(Expanding, FailuresAndBadInput) {
  EXPECT_EQ(Panel("expand", {{"tagSearch", "none"}})["error"], "No artwork found");
  EXPECT_EQ(Panel("expand", {})["error"], "No artwork found");
  EXPECT_TRUE(Panel("expand", {{"tagSearch", "s"}, {"seriesTag", 3}})["error"].get<std::string>().starts_with(
      "Invalid payload"));
  const json batch = host.Batch(json::array({{{"eventType", "com.zavik.event.expand"}, {"data", {{"tagSearch", "s"}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]);
}

}  // namespace
}  // namespace objects_test
