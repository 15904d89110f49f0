// Paint commands that must keep what a request does not name, on the
// swatch-paint fixture: the art "leafy" (tag "t") fills with the global
// swatch Leaf at 50 % under 56 % opacity and strokes with the spot colour
// Spot Blue, inside a style at 80 %; "blue" (tag "b") fills with Spot Blue at
// 50 %; the threaded story of "first" (tag "words") and "second" starts with
// five characters coloured with the swatch Ink, which nothing else uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtData.h"
#include "model/ArtStyle.h"
#include "text/Story.h"

namespace paint_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// Drives the paint commands by script, panel and raw message on a document opened from the
// fixture, and compares styles, swatches and characters before and after. The helpers read styles
// through the plug-in itself, while swatches and stories come straight from the host's document.
// Every test works on its own copy in a temporary folder, so edits and saved files never reach the
// fixture. The usual pattern is to take a snapshot, change one thing, and expect the snapshot with
// that one change.
class SwatchPaintRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs running side by side out of each
    // other's folders.
    folder = fs::temp_directory_path() / ("zavik-swatch-paint-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a folder behind, so it is emptied before
    // use.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "swatch-paint.ai";
    fs::copy_file(fs::path(PAINT_FIXTURES_DIR) / "swatch-paint.json", file);
    const json opened = host.ScriptReply("openFile", {{"filePath", file.string()}});
    ASSERT_FALSE(opened.contains("error")) << opened;
    // The builder wraps the current document, so it can only be made once the file is open.
    doc = std::make_unique<DocumentBuilder>(DocumentBuilder::OfCurrent(host.App()));
  }
  void TearDown() override {
    // With an error code the removal reports failure without throwing, so a leftover file cannot
    // fail the test.
    std::error_code error;
    fs::remove_all(folder, error);
  }

  json StyleOf(const std::string& tag) {
    // A missing style gives a null value, so a failed read shows up as a mismatch in the
    // comparison.
    return host.ScriptReply("getGraphicStyle", {{"tagSearch", tag}}).value("graphicStyle", json());
  }
  json Edit(const json& newStyle, const std::string& tag = "t") {
    return host.PanelReply("editGraphicStyle", {{"tagSearch", tag}, {"newStyle", newStyle}});
  }
  static json EditOfFill(json item) {
    item["mode"] = "edit";
    // The first paint field, which in "leafy" is the fill linked to the swatch Leaf.
    item["pfIndex"] = 1;
    return {{"paintFields", json::array({item})}};
  }
  hostapp::DocumentPaint& Paint() { return doc->Doc().paint; }
  const hostapp::Swatch* Swatch(const std::string& name) { return doc->Doc().paint.swatches.Find(name); }
  // Threaded frames share one story, so "first" and "second" lead to the same characters.
  hostapp::Story& StoryOf(const std::string& frame) { return *doc->Model(doc->Find(frame)).As<hostapp::TextFrameData>()->story; }
  hostapp::Color FirstCharFill() { return StoryOf("first").chars.front()->local.fillColor.value_or(hostapp::Color{}); }

  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
  fs::path folder;
};

TEST_F(SwatchPaintRoad, TheFixtureSavesAndReopensUnchanged) {
  const json before = doc->Dump();
  ASSERT_FALSE(host.ScriptReply("saveFile", {{"outputPath", folder.string()}, {"fileName", "again.ai"}}).contains("error"));
  ASSERT_FALSE(host.ScriptReply("openFile", {{"filePath", (folder / "again.ai").string()}}).contains("error"));
  json after = DocumentBuilder::OfCurrent(host.App()).Dump();
  // The reopened file must be a second document; otherwise the comparison would set the first
  // against itself.
  EXPECT_NE(&DocumentBuilder::OfCurrent(host.App()).Doc(), &doc->Doc());
  // The copy was saved under another name, so the name is evened out and everything else has to
  // match.
  after["name"] = before["name"];
  EXPECT_EQ(after, before);
  EXPECT_EQ(StoryOf("second").frames.size(), 2u) << "one story threaded through both frames";
}

// Each edit names one thing; the style then reads as before with that one
// thing changed, the swatch link, tint and both opacities kept.
TEST_F(SwatchPaintRoad, AnEditChangesOnlyWhatItNames) {
  const json original = StyleOf("t");
  ASSERT_EQ(original["opacity"], 80);
  ASSERT_EQ(original["paintFields"][0]["opacity"], 56);
  ASSERT_EQ(original["paintFields"][0]["color"]["swatchName"], "Leaf");
  const struct {
    json request;
    json changes;  // merged over the original style
  } cases[] = {
      {EditOfFill({{"overprint", false}}), json::object()},
      {EditOfFill({{"overprint", true}}), {{"paintFields", {{{"overprint", true}}}}}},
      {EditOfFill({{"opacity", 30}}), {{"paintFields", {{{"opacity", 30}}}}}},
      {EditOfFill({{"blendingMode", "Screen"}}), {{"paintFields", {{{"blendingMode", "Screen"}}}}}},
      {EditOfFill({{"visible", false}}), {{"paintFields", {{{"visible", false}}}}}},
      {{{"opacity", 40}}, {{"opacity", 40}}},
      // Last: the original gives no style blend mode to go back to.
      {{{"blendingMode", "Multiply"}}, {{"blendingMode", "Multiply"}}},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(Edit(original, "t").contains("error"));  // back to the original before each case
    // Checks the reset itself, so that a change left over from one case is not blamed on the next.
    ASSERT_EQ(StyleOf("t"), original) << "resetting before " << c.request;
    ASSERT_FALSE(Edit(c.request).contains("error")) << c.request;
    json expected = original;
    if (c.changes.contains("paintFields")) {
      // Only the first field is updated. Updating the whole style with changes would replace the
      // paintFields array and lose the stroke and the other keys of the fill.
      expected["paintFields"][0].update(c.changes["paintFields"][0]);
    } else {
      expected.update(c.changes);
    }
    EXPECT_EQ(StyleOf("t"), expected) << c.request;
  }
}

TEST_F(SwatchPaintRoad, SearchAndReplaceChangesOnlyWhatMatched) {
  // Taken before the request, so the stroke's width, set below, is the only difference allowed.
  json expected = StyleOf("t");
  const json reply = host.ScriptReply("editGraphicStyle", {{"tagSearch", "t"},
                                                           {"searchFill", false},
                                                           {"replaceStroke", {{"width", 4}}}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  expected["paintFields"][1]["pFieldStroke"]["width"] = 4.0;
  EXPECT_EQ(StyleOf("t"), expected);
}

TEST_F(SwatchPaintRoad, TheColourWalkVisitsTheCharactersOfStories) {
  const hostapp::Color ink = Swatch("Ink")->color;
  ASSERT_EQ(FirstCharFill(), ink);
  // An unused swatch as a counterpart: the cleaning has to remove this one, which shows that it
  // ran, and still keep Ink.
  doc->Doc().paint.swatches.Insert(-1) = hostapp::Swatch{"Unused", {hostapp::ColorKind::Four, {0.3, 0.3, 0, 0}}};
  json reply = host.ScriptReply("cleanDocument", {{"symbols", false}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  EXPECT_EQ(Swatch("Unused"), nullptr);
  EXPECT_NE(Swatch("Ink"), nullptr) << "only the text uses it";

  // The last character, laid out in the second frame, strokes with Ink too.
  hostapp::Story& story = StoryOf("second");
  // The attributes are copied, changed and put back through SetChar, so the object the story
  // points to is not altered in place.
  hostapp::CharAttributes stroked = *story.chars.back();
  stroked.local.strokeColor = ink;
  story.SetChar(story.Size() - 1, stroked);

  reply = host.PanelReply("mergeSwatches", {{"target", "Leaf"}, {"swatches", {"Ink"}}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  EXPECT_EQ(Swatch("Ink"), nullptr);
  // The first character is filled with Ink and the last one stroked with it, so both kinds of
  // colour have to be moved to Leaf.
  EXPECT_EQ(FirstCharFill(), Swatch("Leaf")->color);
  EXPECT_EQ(story.chars.back()->local.strokeColor, Swatch("Leaf")->color);
  EXPECT_FALSE(story.chars.back()->local.fillColor.has_value()) << "characters of no colour stay so";
}

TEST_F(SwatchPaintRoad, MakeSwatchTakesANewNameOfAnotherTypeAsNone) {
  // A number, a bool, an array and an object are each treated as if no new name were given: no
  // error, no warning and no renaming.
  for (const json& name : {json(5), json(true), json::array({"x"}), json{{"a", 1}}}) {
    const json reply = host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "Leaf"}, {"channel_1", 40}}},
                                                       {"newName", name}});
    EXPECT_FALSE(reply.contains("error")) << name << reply;
    EXPECT_FALSE(reply.contains("warning")) << name << reply;
    ASSERT_NE(Swatch("Leaf"), nullptr) << name;
    // The rest of the request still takes effect: a channel_1 of 40 redefines Leaf's custom colour
    // to 0.4.
    EXPECT_DOUBLE_EQ(Paint().FindCustom("Leaf")->definition.values[0], 0.4) << name;
  }
}

TEST_F(SwatchPaintRoad, MakeSwatchRedefinesTheCustomColourOfARenamedSwatch) {
  // A copy of the art's fill, to show at the end that redefining the colour does not rewrite the
  // art.
  const hostapp::Color blueFill = doc->Model(doc->Find("blue")).style->FocusFill()->fill.color;
  // This request gives no channels, so it only renames. The custom colour behind the swatch keeps
  // the name Spot Blue.
  ASSERT_FALSE(host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "Spot Blue"}}}, {"newName", "Brand"}})
                   .contains("warning"));
  // The swatch is now found by its new name, and a channel_2 of 100 must arrive as 1.0 in the old
  // custom colour.
  const json reply = host.ScriptReply("makeSwatch", {{"color", {{"swatchName", "Brand"}, {"channel_2", 100}}}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  EXPECT_EQ(Paint().FindCustom("Brand"), nullptr) << "no second spot colour";
  const hostapp::CustomColor* spot = Paint().FindCustom("Spot Blue");
  ASSERT_NE(spot, nullptr);
  EXPECT_DOUBLE_EQ(spot->definition.values[1], 1.0);
  EXPECT_TRUE(spot->definition.spot);
  // Swatch and custom colour are tied by number, not by name, which is why the link outlives the
  // renaming.
  EXPECT_EQ(Swatch("Brand")->color.ref, spot->number);
  EXPECT_EQ(doc->Model(doc->Find("blue")).style->FocusFill()->fill.color, blueFill) << "the art shows the new definition";
}

TEST_F(SwatchPaintRoad, AStyleReadBackPaintsTheSameTint) {
  const json style = StyleOf("b");
  EXPECT_EQ(style["paintFields"][0]["color"]["customColorTint"], 50);
  EXPECT_EQ(style["paintFields"][0]["color"]["swatchName"], "Spot Blue");
  const hostapp::Color before = doc->Model(doc->Find("blue")).style->FocusFill()->fill.color;
  // The whole style goes back just as it was read. A tint lost on the way would show in the host's
  // colour as well as in the JSON.
  ASSERT_FALSE(Edit(style, "b").contains("error"));
  EXPECT_EQ(doc->Model(doc->Find("blue")).style->FocusFill()->fill.color, before);
  EXPECT_EQ(StyleOf("b"), style);
}

TEST_F(SwatchPaintRoad, AColourOfASwatchThatExistsNowherePaintsNothing) {
  const json original = StyleOf("t");
  const json missing = {{"swatchName", "Nowhere"}, {"colorSpace", "Custom"}};
  // Editing an existing fill and adding a new one are tried separately: the first must keep the
  // old colour, the second must add no field at all.
  ASSERT_FALSE(Edit(EditOfFill({{"color", missing}})).contains("error"));
  EXPECT_EQ(StyleOf("t"), original) << "the old colour stays";
  ASSERT_FALSE(Edit({{"paintFields", {{{"mode", "add"}, {"isFill", true}, {"color", missing}}}}}).contains("error"));
  EXPECT_EQ(StyleOf("t"), original) << "no fill of none is added";
  // Asking for an unknown swatch must not create it either.
  EXPECT_EQ(Swatch("Nowhere"), nullptr);
}

TEST_F(SwatchPaintRoad, ApplyPaintPaintsTheCharactersOfATextFrame) {
  const hostapp::StyleRef frameStyle = doc->Model(doc->Find("first")).style;
  // This payload gives ink amounts from 0 to 1, not percentages, so magenta and yellow of 1 become
  // {0, 1, 1, 0}.
  host.Send("applyPaint",
            "<payload><tag>" + DocumentBuilder::TagName("words") +
                "</tag><fill><cyan>0</cyan><magenta>1</magenta><yellow>1</yellow><black>0</black></fill></payload>");
  const hostapp::Color red{hostapp::ColorKind::Four, {0, 1, 1, 0}};
  EXPECT_EQ(FirstCharFill(), red);
  // Only the first five characters had the colour Ink, so index 10 shows that the others are
  // painted too.
  EXPECT_EQ(StoryOf("first").chars[10]->local.fillColor, red) << "the frame's whole text";
  EXPECT_EQ(doc->Model(doc->Find("first")).style, frameStyle) << "the frame's own style stays";

  host.Send("applyPaint", "<payload><tag>" + DocumentBuilder::TagName("words") +
                              "</tag><stroke><swatch>Leaf</swatch><weight>2</weight></stroke></payload>");
  const hostapp::CharFeatures& local = StoryOf("first").chars.front()->local;
  EXPECT_EQ(local.strokeColor, Swatch("Leaf")->color);
  // The payload gives a swatch and a weight only; painting a stroke also has to switch stroking on
  // for the character.
  EXPECT_EQ(local.values[kATEStroke], 1.0);
  EXPECT_EQ(local.values[kATELineWidth], 2.0);
  // A request with a stroke alone leaves the fill from the first request in place.
  EXPECT_EQ(local.fillColor, red);
}

TEST_F(SwatchPaintRoad, NewArtTakesTheStylesOwnTransparency) {
  doc->Tag(doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "new"), "new");
  // Both keys stand beside paintFields and not within it, so they belong to the style as a whole.
  ASSERT_FALSE(Edit({{"opacity", 40}, {"blendingMode", "Multiply"}}, "new").contains("error"));
  const json style = StyleOf("new");
  EXPECT_EQ(style["opacity"], 40) << style;
  EXPECT_EQ(style["blendingMode"], "Multiply") << style;
  EXPECT_FALSE(style["paintFields"][0].contains("opacity")) << "the fill's own stays";
}

TEST_F(SwatchPaintRoad, MergingARequestIntoANamedStyleKeepsTheNamedStyle) {
  ASSERT_FALSE(host.ScriptReply("createGraphicStyle", {{"styleName", "Kept"}, {"tagSearch", "t"}}).contains("error"));
  // Read from the named style and not from the art, since the named style is what the next request
  // changes.
  json expected = host.ScriptReply("getGraphicStyle", {{"styleName", "Kept"}})["graphicStyle"];
  // The name already exists, so the edit is merged into that style; its swatch link, tint and
  // stroke have to come through with only the overprint changed.
  const json reply = host.ScriptReply("createGraphicStyle",
                                      {{"styleName", "Kept"}, {"newStyle", EditOfFill({{"overprint", true}})}});
  ASSERT_FALSE(reply.contains("error")) << reply;
  expected["paintFields"][0]["overprint"] = true;
  EXPECT_EQ(host.ScriptReply("getGraphicStyle", {{"styleName", "Kept"}})["graphicStyle"], expected);
}

}  // namespace
}  // namespace paint_test
