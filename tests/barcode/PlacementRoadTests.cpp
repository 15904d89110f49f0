// Barcodes copied into tagged target art: fitted, centred, tagged, in the
// targets' place or above them, and described in the reply.
#include "BarcodeRoad.h"

#include <algorithm>
#include <cmath>

#include "model/ArtTree.h"
#include "model/Dictionary.h"
#include "model/Uuid.h"

namespace barcode_test {
namespace {

using Names = std::vector<std::string>;

// Two targets tagged t differ in shape and place: first is 100 by 100 around (50, 50), second is
// 200 by 100 around (300, 250). Only second also has the tag extra, which singles it out in a
// search and marks its copy.
class Placement : public BarcodeRoad {
 protected:
  void SetUp() override {
    BarcodeRoad::SetUp();
    // A skip in the base SetUp returns from that function only; without this check the lines below
    // would run on a setup that never finished.
    if (IsSkipped()) return;
    layer = doc->LayerGroup(doc->FirstLayer());
    first = Rect(doc->FirstLayer(), {0, 100, 100, 0}, "first", "t");
    second = Rect(doc->FirstLayer(), {200, 300, 400, 200}, "second", "t");
    doc->Tag(second, "extra");
  }

  // The placed copies, front to back, and their bounds.
  std::vector<AIArtHandle> Copies() {
    std::vector<AIArtHandle> copies;
    // Only direct children of the layer are looked at. The barcode as first drawn bears the same
    // name, so it would be counted too if it were left on this layer.
    for (AIArtHandle art : ChildrenOf(layer)) {
      if (doc->NameOf(art) == "Barcode") copies.push_back(art);
    }
    return copies;
  }
  static AIRealPoint Centre(const AIRealRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  AIArtHandle layer = nullptr, first = nullptr, second = nullptr;
};

TEST_F(Placement, EachTargetGetsAFittedCopyInItsPlace) {
  const ZintReference z = EncodeWithZint(20, "ABC");
  const json reply = Barcode({{"data", "ABC"}, {"tagSearch", "t"}});
  ASSERT_EQ(reply["OK"], true) << reply.dump();
  EXPECT_EQ(reply["rotation"], 0);
  EXPECT_EQ(reply["x"], 0);
  EXPECT_EQ(reply["y"], 0);
  EXPECT_FALSE(Alive(first));
  EXPECT_FALSE(Alive(second));
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(ChildrenOf(layer).size(), 2u);  // the drawn group is gone
  const json& instances = reply["instances"];
  ASSERT_EQ(instances.size(), 2u);
  for (AIArtHandle copy : copies) {
    // A copy takes over its target's tags, so two tags mean that it stands for second; the test
    // does not rely on the order of the copies.
    const bool big = TagTexts(copy).size() == 2;
    SCOPED_TRACE(big ? "second" : "first");
    // Fitted proportionally, centred on its target.
    const AIRealRect r = Bounds(copy);
    // The smaller ratio makes the copy fit in both directions. A symbol of 100 by 50, say, would
    // get min(1, 2) = 1 in first and min(2, 2) = 2 in second.
    const double s = big ? std::min(200 / z.width, 100 / z.height) : std::min(100 / z.width, 100 / z.height);
    const double width = s * z.width;
    EXPECT_NEAR(r.right - r.left, width, 1e-4);
    EXPECT_NEAR(r.top - r.bottom, s * z.height, 1e-4);
    EXPECT_NEAR(Centre(r).h, big ? 300 : 50, 1e-6);
    EXPECT_NEAR(Centre(r).v, big ? 250 : 50, 1e-6);
    EXPECT_EQ(TagTexts(copy), big ? (Names{"extra", "t"}) : (Names{"t"}));
    // Each copy described once, with its parts.
    const std::string uuid = hostapp::UuidText(*doc->Model(copy).uuid);
    const auto described = std::find_if(instances.begin(), instances.end(),
                                        [&](const json& i) { return i["groupUUID"] == uuid; });
    ASSERT_NE(described, instances.end());
    EXPECT_EQ((*described)["groupTags"], big ? (json{"extra", "t"}) : (json{"t"}));
    EXPECT_NEAR((*described)["barcodeSizePoints"]["width"].get<double>(), width, 1e-4);
    for (const char* key : {"barArtUUID", "backgroundArtUUID", "textArtUUID"}) {
      EXPECT_TRUE(described->contains(key)) << key;
    }
    EXPECT_FALSE(described->contains("finderArtUUID"));
  }
}

TEST_F(Placement, OptionsKeepTargetsScaleAndTurn) {
  const ZintReference z = EncodeWithZint(20, "ABC");
  {
    SCOPED_TRACE("replace false, fitToTargetBounds false");
    const json reply = Barcode({{"data", "ABC"}, {"tagSearch", "t"}, {"replace", false}, {"fitToTargetBounds", false}});
    ASSERT_EQ(reply["OK"], true) << reply.dump();
    EXPECT_TRUE(Alive(first));
    EXPECT_TRUE(Alive(second));
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    for (AIArtHandle copy : copies) {
      const AIRealRect r = Bounds(copy);
      EXPECT_NEAR(r.right - r.left, z.width, 1e-4);
      EXPECT_NEAR(r.top - r.bottom, z.height, 1e-4);
    }
    // Each directly above its target, centred on it.
    const auto children = ChildrenOf(layer);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[1], first);
    EXPECT_EQ(children[3], second);
    EXPECT_NEAR(Centre(Bounds(children[0])).h, 50, 1e-6);
    EXPECT_NEAR(Centre(Bounds(children[2])).h, 300, 1e-6);
    for (AIArtHandle copy : copies) doc->Doc().Dispose(doc->Model(copy));
  }
  // The first target carries a quarter turn of its own.
  doc->Tag(first, "r");
  hostapp::Art& model = doc->Model(first);
  model.dictionary = std::make_unique<hostapp::Dictionary>();
  // The turn is stored as text in radians, about a quarter turn, while the request gives its
  // rotation in degrees.
  model.dictionary->entries["BBAccumRotation"] = std::string("1.570796");
  struct Case {
    bool autoRotate;
    bool tall;  // a quarter turn in all
  };
  // With autoRotate the target's quarter turn joins the requested 90 degrees, and two quarter
  // turns leave the wide barcode wide. Without it only the requested turn counts and the copy
  // stands tall. replace stays false so that first, with its stored turn, survives for the second
  // pass.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.autoRotate);
    const json reply =
        Barcode({{"data", "ABC"}, {"tagSearch", "r"}, {"rotation", 90}, {"autoRotate", c.autoRotate}, {"replace", false}});
    ASSERT_EQ(reply["OK"], true) << reply.dump();
    EXPECT_EQ(reply["rotation"], 90);
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    const AIRealRect b = Bounds(copies[0]);
    EXPECT_EQ(b.top - b.bottom > b.right - b.left, c.tall);
    doc->Doc().Dispose(doc->Model(copies[0]));
  }
}

TEST_F(Placement, UnitsConvertTheEchoedPosition) {
  const json reply = Barcode({{"data", "ABC"}, {"unit", "mm"}, {"x", 10}, {"y", "5"}, {"padding", 3}});
  ASSERT_EQ(reply["OK"], true);
  // 10 mm is 10 * 72 / 25.4, about 28.35 points. y was sent as text, so it falls back to 0.
  EXPECT_NEAR(reply["x"].get<double>(), 10 * 72 / 25.4, 1e-9);
  EXPECT_EQ(reply["y"], 0);
  // Without targets the barcode stays where it was drawn.
  EXPECT_RECT_NEAR(Bounds(Group()), 0, 0, EncodeWithZint(20, "ABC").width, -EncodeWithZint(20, "ABC").height, 1e-4);
}

TEST_F(Placement, RenamedPartsAreFoundAgain) {
  const json reply = Barcode({{"format", "Code 128"},
                              {"data", "ABC"},
                              {"tagSearch", "extra"},
                              {"parts", {{"symbol", {{"name", "Bars"}}}, {"text", {{"name", "Caption"}}}}}});
  ASSERT_EQ(reply["OK"], true) << reply.dump();
  const json& instance = reply["instances"].at(0);
  AIArtHandle copy = Copies().at(0);
  AIArtHandle bars = Part(copy, "Bars");
  ASSERT_NE(bars, nullptr);
  // The reply's keys follow a part's role, not its name: barArtUUID still points to the symbol
  // group, now called Bars.
  EXPECT_EQ(instance["barArtUUID"], hostapp::UuidText(*doc->Model(bars).uuid));
  EXPECT_EQ(instance["textArtUUID"], hostapp::UuidText(*doc->Model(Part(copy, "Caption")).uuid));
  EXPECT_EQ(instance["groupUUID"], hostapp::UuidText(*doc->Model(copy).uuid));
}

TEST_F(Placement, NoCopyPlacedIsAFailure) {
  host.App().FaultInjection().Fail("AI Art Suite", "DuplicateArt");
  const json reply = Barcode({{"data", "ABC"}, {"tagSearch", "t"}});
  host.App().FaultInjection().Clear();
  EXPECT_EQ(reply["OK"], false) << reply.dump();
  EXPECT_FALSE(reply.contains("instances"));
  // Targets are replaced by default, but only a placed copy may cost a target its life. The empty
  // list below also shows that the drawn barcode was removed.
  EXPECT_TRUE(Alive(first));
  EXPECT_TRUE(Alive(second));
  EXPECT_TRUE(Copies().empty());
}

TEST_F(Placement, NestedTargetsGetOneCopy) {
  AIArtHandle outer = doc->AddGroup(doc->FirstLayer(), "outer");
  AIArtHandle inner = Rect(outer, {500, 100, 600, 0}, "inner", "n");
  doc->Tag(outer, "n");
  const json reply = Barcode({{"data", "ABC"}, {"tagSearch", "n"}});
  ASSERT_EQ(reply["OK"], true) << reply.dump();
  EXPECT_EQ(reply["instances"].size(), 1u);
  EXPECT_FALSE(Alive(outer));
  EXPECT_FALSE(Alive(inner));
  // Copies looks at the layer's own children, so the single copy stands beside where outer was.
  // One placed for inner, inside outer, would have gone with it.
  EXPECT_EQ(Copies().size(), 1u);
}

// A copy for every target: past 100,000 new art (each copy counted with
// all it holds) nothing is copied and the drawn barcode goes too.
TEST_F(Placement, CopiesPastTheNewArtLimitChangeNothing) {
  ASSERT_EQ(Barcode({{"data", "ABC"}})["OK"], true);
  long drawn = 0;
  hostapp::WalkSubtree(doc->Model(Group()), [&](const hostapp::Art&) { ++drawn; });
  // The document with the measured barcode is closed and a new one takes the targets. The
  // fixture's layer, first and second belong to the closed document and must not be used from here
  // on.
  host.App().Documents().Close(&doc->Doc());
  doc = std::make_unique<objects_test::DocumentBuilder>(host.App());
  // Runs 100000 / drawn + 1 times, the fewest targets that pass the limit. With 30 art objects in
  // a barcode that is 3334 targets and 3334 * 30 = 100020 new art; one target fewer would give
  // 99990.
  for (long i = 0; i <= 100000 / drawn; ++i) Rect(doc->FirstLayer(), {0, 10, 10, 0}, "", "many");
  const json before = doc->Dump();
  const json reply = Barcode({{"data", "ABC"}, {"tagSearch", "many"}});
  EXPECT_EQ(reply["error"], "Too many copies: more than 100000 new art");
  EXPECT_EQ(reply["OK"], false);
  EXPECT_EQ(doc->Dump(), before);
}

}  // namespace
}  // namespace barcode_test
