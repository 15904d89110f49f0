// "expand": the flags and steps handed to the host, and what the host's
// expansion makes of strokes, plug-in art and symbol instances.
#include "ObjectRoad.h"
#include "model/ArtAreas.h"
#include "model/ArtTree.h"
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
  // Every art of the document, layer groups included.
  long ArtCount() const {
    long count = 0;
    hostapp::WalkSubtree(*doc->Doc().root, [&](const hostapp::Art&) { ++count; });
    return count;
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

// An expanded instance becomes a copy of its definition, and a later pass
// over a found group around it expands the instances that copy holds: the
// copies are counted before the first expansion, and past 100,000 the
// command is refused with the document as it was.
TEST_F(Expanding, CopiesOfSymbolsPastTheNewArtLimitChangeNothing) {
  // UUIDs whose art ids order the instance before its group, or after it.
  const std::string first = "00000000-0000-4000-8000-000000000003";
  const std::string second = "00000000-0000-4000-8000-000000000002";
  constexpr int kFanOut = 271;  // instances of "Last" in "Ten"
  struct Row {
    const char* what;
    int definitionArt;  // art of "Last", its group included
    int instances = 0;  // tagged instances of "Last"; 0: one of "Ten" and its group
    bool instanceFirst = true;
    json extra = json::object();
    bool locked = false;
    bool refused = false;
    long change = 0;  // art in the document after less before
  };
  const Row rows[] = {
      {.what = "100 instances of 999 art: 100 x 1,000", .definitionArt = 999, .instances = 100, .change = 99900},
      {.what = "101 instances: 101,000", .definitionArt = 999, .instances = 101, .refused = true},
      {.what = "the instance, then its group: 273 + 271 x 367 = 99,730", .definitionArt = 366, .change = 99458},
      {.what = "the instance, then its group: 273 + 271 x 368 = 100,001", .definitionArt = 367, .refused = true},
      {.what = "the group first: the instance goes with it, 273", .definitionArt = 367, .instanceFirst = false,
       .change = 272},
      {.what = "\"object\" false: instances are not expanded",
       .definitionArt = 999,
       .instances = 101,
       .extra = {{"object", false}}},
      {.what = "in a locked layer nothing is expanded", .definitionArt = 999, .instances = 101, .locked = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host.App().Documents().Close(&doc->Doc());  // the rows' documents are large
    doc = std::make_unique<DocumentBuilder>(host.App());
    const AILayerHandle work = doc->FirstLayer();
    const AILayerHandle definitions = doc->AddLayer("definitions");
    AIArtHandle last = doc->AddGroup(definitions);
    for (int i = 1; i < row.definitionArt; ++i) doc->AddRect(last, {0, 10, 10, 0});
    doc->DefineSymbol("Last", last);
    if (row.instances > 0) {
      for (int i = 0; i < row.instances; ++i) doc->Tag(doc->AddSymbolInstance(work, "Last"), "x");
    } else {
      AIArtHandle ten = doc->AddGroup(definitions);
      for (int i = 0; i < kFanOut; ++i) doc->AddSymbolInstance(ten, "Last");
      doc->DefineSymbol("Ten", ten);
      AIArtHandle group = doc->AddGroup(work);
      AIArtHandle instance = doc->AddSymbolInstance(group, "Ten");
      doc->Tag(group, "x").Tag(instance, "x");
      doc->SetUuid(instance, row.instanceFirst ? first : second).SetUuid(group, row.instanceFirst ? second : first);
    }
    if (row.locked) doc->LockLayer(work);
    const json before = row.refused ? doc->Dump() : json();
    const long artBefore = ArtCount();
    json payload = {{"tagSearch", "x"}};
    payload.update(row.extra);
    const json reply = Panel("expand", payload);
    if (row.refused) {
      EXPECT_EQ(reply["error"], "Too many copies: more than 100000 new art");
      EXPECT_EQ(doc->Dump(), before);
    } else {
      EXPECT_FALSE(reply.contains("error")) << reply;
      EXPECT_EQ(ArtCount() - artBefore, row.change);
    }
  }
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
