// "rasterize": tagged art replaced by a raster of it, the settings handed to
// the host, the pixels read back, the clipping mask with its margin.
#include "TwoSquares.h"
#include "model/RasterPixels.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

const hostapp::Color kRed{hostapp::ColorKind::Three, {1, 0, 0, 0}};

// The expected numbers place the back square at 0 to 100 on both axes and the front one at 50 to
// 150, so together they fill a 150 by 150 box with a 50 by 50 overlap. At the default resolution
// of 72 one pixel covers one point, which is why pixel positions in these tests can be read as
// points.
class Rasterizing : public TwoSquares {
 protected:
  void SetUp() override {
    TwoSquares::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this check the
    // code below would run on a fixture that was never finished.
    if (IsSkipped()) return;
    // A host without this suite version skips the tests instead of failing them.
    if (host.App().Suites().Holds("AI Rasterize Suite", 12) == 0) GTEST_SKIP() << "no Rasterize suite";
  }
  // The host's rasterize calls of one command.
  Names RasterizeCalls(const json& payload) {
    // Entries left by earlier commands of the same host would otherwise be counted as calls of
    // this one.
    host.App().ClearJournal();
    const json reply = Panel("rasterize", payload);
    // A failed expectation here doesn't stop the helper, so the caller still compares whatever
    // calls were journalled.
    EXPECT_FALSE(reply.contains("error")) << payload << reply;
    Names calls;
    for (const std::string& entry : host.App().Journal()) {
      // The blank after the word keeps out entries whose name merely begins with it.
      if (entry.starts_with("Rasterize ")) calls.push_back(entry);
    }
    return calls;
  }
  // The caller must pass raster art, because the result of the cast is dereferenced without a
  // test. Check the type first where the art could be something else.
  const hostapp::RasterData& RasterOf(AIArtHandle art) { return *doc->Model(art).As<hostapp::RasterData>(); }
  // The order is left, top, right, bottom with y growing upwards, so top is the larger number of
  // the two.
  void ExpectBounds(AIArtHandle art, double left, double top, double right, double bottom) {
    const AIRealRect r = Bounds(art);
    EXPECT_NEAR(r.left, left, 1e-6);
    EXPECT_NEAR(r.top, top, 1e-6);
    EXPECT_NEAR(r.right, right, 1e-6);
    EXPECT_NEAR(r.bottom, bottom, 1e-6);
  }
  // Row 0 is the top of the raster, while document y grows upwards. In a raster 150 pixels high,
  // row 125 lies about 25 points above the bottom edge. The position must lie inside the raster,
  // as nothing here checks it.
  std::vector<int> Pixel(AIArtHandle art, int x, int y) {
    const hostapp::RasterData& d = RasterOf(art);
    const int channels = hostapp::RasterChannels(d.colorSpace);
    // Pixels are stored row by row with their channels side by side. In a 150 pixel wide RGB
    // raster, pixel (25, 125) starts at byte (125 * 150 + 25) * 3 = 56325. The cast makes the
    // product size_t before it can outgrow int.
    const uint8_t* p = d.pixels->data() + (static_cast<size_t>(y) * d.pixelWidth + x) * channels;
    // Widening the bytes to int lets them compare with plain number lists and makes a failure
    // print numbers instead of characters.
    return std::vector<int>(p, p + channels);
  }
};

TEST_F(Rasterizing, TheRasterTakesTheArtsPlaceAndTags) {
  AIArtHandle above = Rect(doc->FirstLayer(), {300, 10, 310, 0}, "other");
  // Rect adds art at the back of the layer, so it has to be moved to stand above the squares. With
  // it frontmost, a raster that simply went to the top of the layer would show up in the wrong
  // place.
  doc->Doc().Move(doc->Model(above), hostapp::AtFront(doc->Model(layer)));
  const json reply = Panel("rasterize", {{"tagSearch", "a|b"}, {"seriesTag", "r"}, {"uid", "7"}});
  // The comparison is exact: the reply repeats the search and the uid, but not the series tag.
  EXPECT_EQ(reply, (json{{"eventType", "rasterize"}, {"tagSearch", "a|b"}, {"uid", "7"}}));
  EXPECT_FALSE(Alive(front));
  EXPECT_FALSE(Alive(back));
  EXPECT_EQ(ChildNames(layer), (Names{"other", "<Image>"}));
  AIArtHandle raster = ChildrenOf(layer).at(1);
  Names tags = TagTexts(raster);
  // The order of the tags is not part of what is tested, so they are sorted before the comparison.
  std::sort(tags.begin(), tags.end());
  // The one raster inherits the tags of both sources, and the series tag gets its number, "r"
  // becoming "r1".
  EXPECT_EQ(tags, (Names{"a", "b", "r1"}));
  const hostapp::RasterData& data = RasterOf(raster);
  // No resolution was given, so the 150 points of the union become 150 pixels at 72 per inch.
  EXPECT_EQ(data.pixelWidth, 150);
  EXPECT_EQ(data.colorSpace, hostapp::kRasterRGB);
  EXPECT_EQ(Pixel(raster, 25, 125), (std::vector<int>{0, 0, 0}));        // the back square, black
  EXPECT_EQ(Pixel(raster, 125, 125), (std::vector<int>{255, 255, 255}));  // paper
  ExpectBounds(raster, 0, 150, 150, 0);
}

TEST_F(Rasterizing, SettingsHandedToTheHost) {
  struct Case {
    json extra;
    const char* call;
  };
  // Each case gives the extra settings and the exact journal entry they must lead to. Against the
  // first case, CMYK with transparency changes the type to 5, and switching antialiasing off
  // lowers its value from 2 to 1. The last case shows that the text "yes" doesn't count as true:
  // the type stays 0 and no error is raised.
  const Case cases[] = {
      {json::object(), "Rasterize type 0 resolution 72 antialiasing 2 options 0x4 spot 0 order 1"},
      {{{"colorSpace", "CMYK"}, {"transparentBackground", true}},
       "Rasterize type 5 resolution 72 antialiasing 2 options 0x4 spot 0 order 1"},
      {{{"colorSpace", "Grayscale"}, {"antiAlias", false}, {"preserveSpotColors", true}},
       "Rasterize type 2 resolution 72 antialiasing 1 options 0x204 spot 1 order 1"},
      {{{"resolution", 144}, {"transparentBackground", "yes"}},
       "Rasterize type 0 resolution 144 antialiasing 2 options 0x4 spot 0 order 1"},
  };
  for (const Case& c : cases) {
    // Rasterizing uses up the tagged art, so each case starts with a new document. The handles set
    // up for the two squares belong to the former one and must not be used after this.
    doc = std::make_unique<DocumentBuilder>(host.App());
    Rect(doc->FirstLayer(), {0, 100, 100, 0}, "square", "a");
    json payload = {{"tagSearch", "a"}};
    payload.update(c.extra);
    // Comparing the whole list also proves that the host was asked to rasterize exactly once.
    EXPECT_EQ(RasterizeCalls(payload), (Names{c.call})) << payload;
  }
}

TEST_F(Rasterizing, ResolutionIsHeldToTheLongestSide) {
  struct Case {
    double width;
    int64_t pixels;
    double resolution;
  };
  // 1000 points at 300 per inch are 4166.67 pixels, rounded up to 4167. 5000 points would need
  // 20833 pixels, above the 16383 allowed, so the resolution drops to 16383 * 72 / 5000 =
  // 235.9152.
  const Case cases[] = {{1000, 4167, 300}, {5000, 16383, 235.9152}};
  for (const Case& c : cases) {
    doc = std::make_unique<DocumentBuilder>(host.App());
    Rect(doc->FirstLayer(), {0, 10, c.width, 0}, "wide", "w");
    ASSERT_FALSE(Panel("rasterize", {{"tagSearch", "w"}, {"resolution", 300}}).contains("error"));
    AIArtHandle raster = ChildrenOf(doc->LayerGroup(doc->FirstLayer())).at(0);
    EXPECT_EQ(RasterOf(raster).pixelWidth, c.pixels);
    const AIRealRect box = RasterOf(raster).box;
    // The resolution is worked out from the raster's own box, not from the art. In the first case
    // the box must be 4167 * 72 / 300 = 1000.08 points wide, a little more than the art, or the
    // result would be 300.024.
    EXPECT_NEAR(RasterOf(raster).pixelWidth * 72 / (box.right - box.left), c.resolution, 1e-4);
  }
}

TEST_F(Rasterizing, ARedSquareReadsBackRedInRgbAndCmyk) {
  doc->FillColor(back, kRed);
  ASSERT_FALSE(Panel("rasterize", {{"tagSearch", "a"}, {"colorSpace", "RGB"}}).contains("error"));
  // The back square's raster takes its place behind the front square, hence index 1.
  EXPECT_EQ(Pixel(ChildrenOf(layer).at(1), 50, 50), (std::vector<int>{255, 0, 0}));
  ASSERT_FALSE(Panel("rasterize", {{"tagSearch", "b"}, {"colorSpace", "CMYK"}, {"transparentBackground", true}})
                   .contains("error"));
  // Now the front square is replaced too, and its raster stands at index 0. It was never
  // recoloured, so the CMYK half of the test reads black.
  AIArtHandle cmyk = ChildrenOf(layer).at(0);
  EXPECT_EQ(RasterOf(cmyk).colorSpace, hostapp::kRasterAlphaCMYK);
  // Alpha comes ahead of the inks: 255 for opaque, then no cyan, magenta or yellow, and full
  // black.
  EXPECT_EQ(Pixel(cmyk, 50, 50), (std::vector<int>{255, 0, 0, 0, 255}));  // the front square, black
}

TEST_F(Rasterizing, AClippingMaskOffsetClipsToTheUnionWithAMargin) {
  const json reply = Panel("rasterize", {{"tagSearch", "a|b"}, {"clippingMaskOffset", 10}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  ASSERT_EQ(ChildrenOf(layer).size(), 1u);  // the margin rectangle went
  AIArtHandle group = ChildrenOf(layer).at(0);
  // These are ASSERTs because the lines after them dereference the group data and index its
  // children.
  ASSERT_EQ(TypeOf(group), kGroupArt);
  ASSERT_TRUE(doc->Model(group).As<hostapp::GroupData>()->clipped);
  const auto parts = ChildrenOf(group);
  ASSERT_EQ(parts.size(), 2u);
  // The clip is the frontmost child of the group and the raster lies behind it.
  AIArtHandle clip = parts[0];
  AIArtHandle raster = parts[1];
  EXPECT_TRUE(doc->Model(clip).Has(kArtIsClipMask));
  EXPECT_EQ(TypeOf(clip), kCompoundPathArt);
  // Two squares of 10000 less their shared 2500 make 17500. The clip therefore follows the art
  // itself and leaves the margin out.
  EXPECT_NEAR(AreaOf(clip), 17500, 1);
  EXPECT_EQ(TypeOf(raster), kRasterArt);
  // The raster does include the margin: the union from 0 to 150 grows by 10 on every side.
  ExpectBounds(raster, -10, 160, 160, -10);
  EXPECT_EQ(Pixel(raster, 2, 2), (std::vector<int>{255, 255, 255}));  // the margin, paper
  // At 170 by 170 pixels with its corner at (-10, 160), pixel (20, 20) lies near (10, 140), left
  // of the front square and above the back one. The mask hides this spot, but the raster still
  // holds paper there.
  EXPECT_EQ(Pixel(raster, 20, 20), (std::vector<int>{255, 255, 255}));  // beside both squares
  // The clip's united path keeps its tags inside the compound path.
  for (AIArtHandle tagged : {group, ChildrenOf(clip).at(0)}) {
    Names tags = TagTexts(tagged);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (Names{"a", "b"})) << doc->NameOf(tagged);
  }
}

// With a group as the tagged art, the offset only widens the rastered area, by 5 points on each
// side of {200, 50, 220, 30}. No clipping group is built, and the group goes together with its
// child.
TEST_F(Rasterizing, AnOffsetOnAGroupPadsWithoutAMask) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
  doc->Tag(group, "g");
  AIArtHandle inner = Rect(group, {200, 50, 220, 30}, "inner");
  const json reply = Panel("rasterize", {{"tagSearch", "g"}, {"clippingMaskOffset", 5}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  EXPECT_FALSE(Alive(group));
  EXPECT_FALSE(Alive(inner));
  // The group was added last and so lay at the back, at index 2. The raster must stand in that
  // same place.
  AIArtHandle raster = ChildrenOf(layer).at(2);
  EXPECT_EQ(TypeOf(raster), kRasterArt);
  ExpectBounds(raster, 195, 55, 225, 25);
  EXPECT_EQ(ChildNames(layer), (Names{"front", "back", "<Image>"}));
}

TEST_F(Rasterizing, FailuresChangeNothing) {
  // One snapshot serves every case, since a failed command must leave the document as it was for
  // the next.
  const json before = doc->Dump();
  struct Case {
    json payload;
    std::string error;
  };
  // The cases fail at different stages. A value of the wrong type, such as a number for the search
  // or text for the resolution, makes the payload invalid. A colour space must match a known name
  // in its exact case, so "rgb" is refused although "RGB" works. Numbers of the right type but out
  // of range fail as artwork that can't be rasterized.
  const Case cases[] = {
      {{{"tagSearch", "nothing"}}, "Tagged art not found"},
      {json::object(), "Tagged art not found"},
      {{{"tagSearch", "a"}, {"colorSpace", "Lab"}}, "Can't read rasterizing options"},
      {{{"tagSearch", "a"}, {"colorSpace", "rgb"}}, "Can't read rasterizing options"},
      {{{"tagSearch", "a"}, {"resolution", 0}}, "Can't rasterize artwork"},
      {{{"tagSearch", "a"}, {"resolution", -5}}, "Can't rasterize artwork"},
      // A margin that takes the area off the canvas (8191.5 points each way).
      {{{"tagSearch", "a"}, {"clippingMaskOffset", 9000}}, "Can't rasterize artwork"},
      {{{"tagSearch", "a|b"}, {"clippingMaskOffset", 2.1e9}}, "Can't rasterize artwork"},
      {{{"tagSearch", 5}}, "Invalid payload"},
      {{{"tagSearch", "a"}, {"resolution", "high"}}, "Invalid payload"},
  };
  for (const Case& c : cases) {
    const json reply = Panel("rasterize", c.payload);
    // Only the start of the message is compared. A reply without an error yields an empty text
    // here and fails the check.
    EXPECT_TRUE(reply.value("error", "").starts_with(c.error)) << c.payload << reply;
    EXPECT_EQ(doc->Dump(), before) << c.payload;
  }
  // Broken JSON can't be held in a json value, so it is sent as raw text.
  EXPECT_TRUE(host.ScriptText("rasterize", "{not json").find("Invalid payload") != std::string::npos);
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Rasterizing, HostFailuresLeaveNeitherRasterNorMargin) {
  const Names before = ChildNames(layer);
  // Each step is made to fail alone. The offset of 10 in the payload makes the command need its
  // margin rectangle, so that leftover could show as well as a raster.
  const char* steps[] = {"Rasterize", "DisposeArtSet"};
  for (const char* step : steps) {
    host.App().FaultInjection().Clear();
    // The std::string makes this a comparison of texts; two char pointers would be compared by
    // address.
    host.App().FaultInjection().Fail(step == std::string("Rasterize") ? "AI Rasterize Suite" : "AI Art Set Suite", step);
    const json reply = Panel("rasterize", {{"tagSearch", "a|b"}, {"clippingMaskOffset", 10}});
    EXPECT_EQ(reply.value("error", ""), "Can't rasterize artwork") << step;
    // Both failures must end in the same state: the same children in the same order, with the
    // sources alive.
    EXPECT_EQ(ChildNames(layer), before) << step;
    EXPECT_TRUE(Alive(front) && Alive(back)) << step;
  }
  host.App().FaultInjection().Clear();
}

TEST_F(Rasterizing, ScriptAndBatchRoads) {
  EXPECT_EQ(Script("rasterize", {{"tagSearch", "a"}}), (json{{"eventType", "rasterize"}, {"tagSearch", "a"}}));
  // The batch road wraps the payload in an event with a full name and its data, and reports
  // failure through one flag for the whole batch.
  const json batch =
      host.Batch(json::array({{{"eventType", "com.zavik.event.rasterize"}, {"data", {{"tagSearch", "b"}}}}}));
  EXPECT_FALSE(batch["errorsPresent"]) << batch;
  // The script call turned one square into a raster and the batch the other, so both places in the
  // layer now hold images.
  EXPECT_EQ(ChildNames(layer), (Names{"<Image>", "<Image>"}));
}

}  // namespace
}  // namespace objects_test
