// The swatch commands through the panel, script and batch roads:
// "makeSwatch", "mergeSwatches", "cleanDocument", "applyPaint" and
// "getArtStyleList", checked against the host's document.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtStyle.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// googletest builds a fresh fixture for every test, so each test works on its own host and
// document, and swatches or art added in one test are not seen by the next. Commands go in through
// host, and the helpers below read the result straight from the document's model.
class SwatchRoad : public ::testing::Test {
 protected:
  // The host member is already built when SetUp runs, so the builder can open a new document in
  // its application here.
  void SetUp() override { doc = std::make_unique<DocumentBuilder>(host.App()); }
  hostapp::DocumentPaint& Paint() { return doc->Doc().paint; }
  // Gives null when no swatch has the name, which is how the tests see that a swatch was removed
  // or never made.
  const hostapp::Swatch* Swatch(const std::string& name) { return Paint().swatches.Find(name); }
  // Keeps the order of the list, so a test can check where a swatch stands as well as whether it
  // exists.
  std::vector<std::string> SwatchNames() {
    std::vector<std::string> names;
    for (const auto& s : Paint().swatches.swatches) names.push_back(s->name);
    return names;
  }
  // A filled path painted with the colour.
  AIArtHandle Painted(const hostapp::Color& fill, const std::string& name = {}) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, name);
    // Art holds its style through a pointer to const, so the style is copied, changed and put back
    // as a new object instead of being edited in place.
    hostapp::ArtStyle style = *doc->Model(art).style;
    // Relies on a new rectangle's style having its fill as the first paint field.
    style.paintFields.front().fill.color = fill;
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }
  // For art that has a fill: FocusFill gives null without one, as the group in the applyPaint test
  // shows.
  hostapp::Color FillOf(AIArtHandle art) { return doc->Model(art).style->FocusFill()->fill.color; }

  // Declared before doc because members are destroyed in reverse order: the builder, which points
  // into the host's application, must go first.
  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
};

// Channels run cyan, magenta, yellow, black, each from 0 to 1, so red is full magenta plus full
// yellow.
const hostapp::Color kRed{hostapp::ColorKind::Four, {0, 1, 1, 0}};
const hostapp::Color kBlue{hostapp::ColorKind::Four, {1, 1, 0, 0}};
const hostapp::Color kGreen{hostapp::ColorKind::Four, {1, 0, 1, 0}};

TEST_F(SwatchRoad, MakeSwatchCreatesGlobalOrProcessSwatches) {
  json reply = host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "Ink"}, {"colorSpace", "CMYK"}, {"channel_1", 100}}}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  ASSERT_NE(Swatch("Ink"), nullptr);
  EXPECT_EQ(Swatch("Ink")->color.kind, hostapp::ColorKind::Custom);  // global unless told otherwise
  EXPECT_NE(Paint().FindCustom("Ink"), nullptr);
  // With "global" set to false the swatch holds the process colour itself instead of a custom
  // colour.
  host.PanelReply("makeSwatch", {{"color", {{"swatchName", "Plain"}, {"colorSpace", "CMYK"}, {"global", false}}}});
  EXPECT_EQ(Swatch("Plain")->color.kind, hostapp::ColorKind::Four);
  // "global" is left out here too, yet a Grayscale swatch comes out as plain gray and not as a
  // custom colour.
  host.PanelReply("makeSwatch", {{"color", {{"swatchName", "Grey"}, {"colorSpace", "Grayscale"}, {"channel_1", 30}}}});
  EXPECT_EQ(Swatch("Grey")->color.kind, hostapp::ColorKind::Gray);
  EXPECT_EQ(SwatchNames().back(), "Grey");
}

TEST_F(SwatchRoad, MakeSwatchChangesGivenChannelsAndRenames) {
  host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "P"}, {"colorSpace", "CMYK"}, {"global", false},
                                             {"channel_1", 10}, {"channel_2", 20}}}});
  // No colour space is given, so the swatch P found by name supplies what is missing: channel 2
  // goes from 20 to 50 and is stored as 0.5, while channel 1 stays at 10, stored as 0.1.
  json reply = host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "P"}, {"channel_2", 50}}}, {"newName", "Q"}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  ASSERT_NE(Swatch("Q"), nullptr);
  EXPECT_DOUBLE_EQ(Swatch("Q")->color.values[0], 0.1);
  EXPECT_DOUBLE_EQ(Swatch("Q")->color.values[1], 0.5);
  // "swatchNumber" 1 is the first swatch of the list.
  reply = host.ScriptReply("makeSwatch", {{"color", {{"colorSpace", "CMYK"}, {"channel_4", 100}}}, {"swatchNumber", 1}});
  EXPECT_FALSE(reply.contains("error")) << reply;
}

TEST_F(SwatchRoad, MakeSwatchErrors) {
  // Swatch numbers count from 1, so 0 lies before the list and 99 past its end. -2147483648 is the
  // smallest 32-bit integer, where taking 1 off to get a zero-based index would overflow.
  const struct {
    json payload;
    const char* error;
  } cases[] = {
      {json::object(), "Can't find an input color"},
      {{{"color", {{"colorSpace", "RGB"}}}}, "Can't find a swatch name or a swatch number"},
      {{{"color", {{"colorSpace", "RGB"}}}, {"swatchNumber", 0}}, "Can't find a swatch name or a swatch number"},
      {{{"color", {{"colorSpace", "RGB"}}}, {"swatchNumber", -2147483648LL}}, "Can't find a swatch name or a swatch number"},
      {{{"color", {{"colorSpace", "RGB"}}}, {"swatchNumber", 99}}, "Can't find a swatch name or a swatch number"},
      {{{"color", {{"swatchName", "New"}, {"colorSpace", "RGB"}, {"channel_1", 300}}}}, "Can't find an input color"},
      // A colour the host makes nothing of is no success.
      {{{"color", {{"swatchName", "Nothing"}, {"colorSpace", "None"}}}, {"newName", "Renamed"}}, "Can't create a swatch"},
      {{{"color", {{"swatchName", "Nowhere"}}}}, "Can't create a swatch"},
  };
  for (const auto& c : cases) {
    const json reply = host.ScriptReply("makeSwatch", c.payload);
    // value() falls back to an empty string, so a command that wrongly succeeds differs from every
    // expected text.
    EXPECT_EQ(reply.value("error", ""), c.error) << c.payload;
  }
  // The rename must not happen when the swatch itself could not be made.
  EXPECT_EQ(Swatch("Renamed"), nullptr);
  // Four is what a new document starts with: [None], [Registration], White and Black. A larger
  // count would mean that a failing command left a swatch behind.
  EXPECT_EQ(SwatchNames().size(), 4u);
  // Sent as raw text, since a json value could not hold the unclosed brace. The other two parse
  // but have the wrong type: a number as name and a string as number.
  for (const char* bad : {"{", R"({"color":{"swatchName":5}})", R"({"color":{"colorSpace":"RGB"},"swatchNumber":"1"})"}) {
    const json reply = json::parse(host.ScriptText("makeSwatch", bad));
    // rfind with position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(reply.value("error", "").rfind("Invalid payload", 0), 0u) << bad << reply;
  }
}

TEST_F(SwatchRoad, MergeSwatchesRecoloursArtAndRemovesTheMerged) {
  for (const auto& [name, color] : {std::pair{"A", kRed}, {"B", kBlue}, {"C", kGreen}}) {
    // Insert(-1) appends and returns the new entry, which is then filled in.
    doc->Doc().paint.swatches.Insert(-1) = hostapp::Swatch{name, color};
  }
  AIArtHandle blue = Painted(kBlue);
  AIArtHandle green = Painted(kGreen);
  // Without a "target" the first name, A, is the one kept, and B and C are merged into it.
  json reply = host.PanelReply("mergeSwatches", {{"swatches", {"A", "B", "C"}}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  // The art carries only the colour values of B, not its name, so it has to be matched by equal
  // colour.
  EXPECT_EQ(FillOf(blue), kRed);
  EXPECT_EQ(FillOf(green), kRed);
  EXPECT_EQ(Swatch("B"), nullptr);
  EXPECT_EQ(Swatch("C"), nullptr);
  EXPECT_NE(Swatch("A"), nullptr);

  // These run after the merge, so A exists and Z does not. A alone becomes the target and leaves
  // nothing to merge, which is a warning; naming A as both target and source is an error.
  const struct {
    json payload;
    const char* key;
    const char* text;
  } cases[] = {
      {{{"swatches", {"A"}}}, "warning", "Can't merge a single swatch"},
      {{{"target", "A"}, {"swatches", {"A"}}}, "error", "No swatches to merge"},
      {{{"swatches", json::array()}}, "error", "No swatches to merge"},
      {{{"swatches", "A"}}, "error", "Can't read a list of swatches to merge"},
      {{{"target", "Z"}, {"swatches", {"A"}}}, "error", "Can't get a target swatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(host.ScriptReply("mergeSwatches", c.payload).value(c.key, ""), c.text) << c.payload;
}

TEST_F(SwatchRoad, CleanDocumentKeepsReservedUsedAndTintedSwatches) {
  host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "Spot"}, {"colorSpace", "CMYK"}, {"channel_1", 100}, {"spot", true}}}});
  doc->Doc().paint.swatches.Insert(-1) = hostapp::Swatch{"Same as art", kRed};
  doc->Doc().paint.swatches.Insert(-1) = hostapp::Swatch{"Unused", kBlue};
  // Equal to the colour of "Same as art", which is what keeps that swatch; no art is painted in
  // the blue of "Unused".
  Painted(kRed);
  // Hidden art using the spot colour at a tint keeps its swatch.
  hostapp::Color tinted = Swatch("Spot")->color;
  tinted.tint = 0.6;
  doc->Hide(Painted(tinted));
  const json reply = host.ScriptReply("cleanDocument", json::object());
  EXPECT_FALSE(reply.contains("error")) << reply;
  EXPECT_EQ(SwatchNames(), (std::vector<std::string>{"[None]", "[Registration]", "White", "Black", "Spot", "Same as art"}));
  EXPECT_FALSE(host.PanelReply("cleanDocument", {{"swatches", false}, {"symbols", false}}).contains("error"));
}

TEST_F(SwatchRoad, ApplyPaintPaintsTaggedNonGroupArt) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
  AIArtHandle inside = doc->AddRect(group, {0, 5, 5, 0});
  AIArtHandle other = doc->AddRect(doc->FirstLayer(), {0, 5, 5, 0});
  // The group and its child share t1, so the command meets both under one tag and has to tell them
  // apart by type.
  doc->SetTag(group, "t1", "string", "x").SetTag(inside, "t1", "string", "x").SetTag(other, "t2", "string", "y");
  const std::string fill = "<tag>t1,t2</tag><fill><cyan>0</cyan><magenta>1</magenta><yellow>1</yellow><black>0</black></fill>";
  auto events = host.Send("applyPaint", "<payload>" + fill + "</payload>");
  EXPECT_EQ(FillOf(inside), kRed);
  EXPECT_EQ(FillOf(other), kRed);
  EXPECT_EQ(doc->Model(group).style->FocusFill(), nullptr);  // groups are skipped

  doc->Doc().paint.swatches.Insert(-1) = hostapp::Swatch{"Blue", kBlue};
  host.Send("applyPaint", "<payload><tag>t2</tag><stroke><swatch>Blue</swatch></stroke></payload>");
  const hostapp::PaintField* stroke = doc->Model(other).style->FocusStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->stroke.color, kBlue);
  // The payload gave no weight, and the stroke then has width 0.
  EXPECT_DOUBLE_EQ(stroke->stroke.width, 0);

  // Bad numbers and missing swatches paint nothing.
  for (const char* bad : {"<tag>t2</tag><fill><cyan>x</cyan><magenta>0</magenta><yellow>0</yellow><black>0</black></fill>",
                          "<tag>t2</tag><fill><cyan>2</cyan><magenta>0</magenta><yellow>0</yellow><black>0</black></fill>",
                          "<tag>t2</tag><stroke><weight>-1</weight><swatch>Blue</swatch></stroke>",
                          "<tag>t2</tag><fill><swatch>Missing</swatch></fill>", "<tag>t2</tag>"}) {
    host.Send("applyPaint", std::string("<payload>") + bad + "</payload>");
    // The fill is still the red of the first command, so a fill painted by a bad payload would
    // show here.
    EXPECT_EQ(FillOf(other), kRed) << bad;
  }
}

TEST_F(SwatchRoad, ArtStyleListSkipsDefaultNames) {
  for (const auto& [name, flag] : {std::pair{"One", false}, {"[Default]", true}, {"Two", false}}) {
    auto named = std::make_unique<hostapp::NamedStyle>();
    named->name = name;
    // The entry to be skipped carries this flag as well as a bracketed name.
    named->defaultName = flag;
    named->style = std::make_shared<const hostapp::ArtStyle>();
    doc->Doc().styles.push_back(std::move(named));
  }
  auto events = host.Send("getArtStyleList", "{}");
  ASSERT_FALSE(events.empty());
  // The names come in list order, each in single quotes and separated by commas.
  EXPECT_NE(events.back().data.find("<result>'One','Two'</result>"), std::string::npos) << events.back().data;
}

}  // namespace
}  // namespace paint_test
