// "editGraphicStyle" through the roads: its three ways and their
// precedence, layers, the group query, and attributes set with a request.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtData.h"
#include "model/ArtStyle.h"
#include "suites/ArtStyleParserSuite.h"
#include "suites/DocumentInfoSuite.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// Channels count from 0 to 255 in a request and from 0 to 1 in the model, so channel_3 of 255 is
// looked for below as values[2] of 1.0.
const json kBlueFill = {{"paintFields", json::array({{{"mode", "add"}, {"isFill", true},
                                                      {"color", {{"colorSpace", "RGB"}, {"channel_3", 255}}}}})}};

// Each test gets a fresh host and document with two rectangles on the first layer. The target,
// tagged "t", has one fill; the source, tagged "s", has a fill and a stroke. The counts expected
// in the tests start from these numbers.
class EditGraphicStyleRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<DocumentBuilder>(host.App());
    target = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "target");
    doc->Tag(target, "t");
    source = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "source");
    doc->Stroke(source, 5).Tag(source, "s");
    // Registers "Blue" through the plugin's own command, so the name can be used by styleName
    // requests. It is the document's only named style, which the Errors test counts on. The reply
    // is not looked at here, so a failure would first show in the tests that use the name.
    host.ScriptReply("createGraphicStyle", {{"styleName", "Blue"}, {"newStyle", kBlueFill}});
  }
  // Counts in the host's model and not through a plugin reply, so the tests see what really
  // reached the art.
  size_t FieldsOf(AIArtHandle art) { return doc->Model(art).style->paintFields.size(); }
  // Gives "" when the reply has no "error" key. That also covers a request which was accepted but
  // changed nothing, so the tests check the art after it.
  std::string Error(const json& payload) { return host.ScriptReply("editGraphicStyle", payload).value("error", ""); }

  // Declared before doc because members are destroyed in reverse order: the builder works on this
  // host's application and must go first.
  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle target = nullptr;
  AIArtHandle source = nullptr;
};

// Without "replace" the source's two fields join the target's one, which gives 3. The second
// request names a style, a source and a new style at once to show which is taken.
TEST_F(EditGraphicStyleRoad, ASourceStyleIsMergedOrSetAndWinsOverARequest) {
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"sourceTagSearch", "s"}}), "");
  EXPECT_EQ(FieldsOf(target), 3u) << "merged: the source's fill and stroke after the target's fill";
  // The source would have left two fields, its fill and its stroke, so a count of 1 afterwards
  // shows that the named style was taken before it.
  json reply = host.PanelReply("editGraphicStyle",
                               {{"tagSearch", "t"}, {"styleName", "Blue"}, {"sourceTagSearch", "s"},
                                {"newStyle", kBlueFill}, {"replace", true}});
  // Compares the whole reply, so an "error" key or any other extra key would fail the test too.
  EXPECT_EQ(reply, (json{{"eventType", "editGraphicStyle"}, {"tagSearch", "t"}}));
  EXPECT_EQ(FieldsOf(target), 1u) << "the named style, set as it is";
  EXPECT_DOUBLE_EQ(doc->Model(target).style->paintFields[0].fill.color.values[2], 1.0);
}

TEST_F(EditGraphicStyleRoad, ARequestAppliesWithItsAttributesOnEveryRoad) {
  // A batch wraps the payload in "data" under a prefixed event type, while the script and panel
  // roads take the bare command name. No reply is read here; the count going from 1 to 2 is the
  // evidence.
  host.Batch(json::array({{{"eventType", "com.zavik.event.editGraphicStyle"},
                           {"data", {{"tagSearch", "t"}, {"newStyle", kBlueFill}}}}}));
  EXPECT_EQ(FieldsOf(target), 2u) << "added on top of the target's fill";
  json hide = kBlueFill;
  // The key sits beside "paintFields" and not inside a field, so it acts on the art's own
  // attributes; the fill is still applied as usual.
  hide["visible"] = false;
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"newStyle", hide}, {"replace", true}}), "");
  EXPECT_EQ(FieldsOf(target), 1u);
  EXPECT_TRUE(doc->Model(target).attributes & kArtHidden) << "\"visible\": false hides the art";

  // A request that cannot be read falls through to search and replace,
  // which without search keys changes nothing.
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"newStyle", {{"paintFields", 3}}}}), "");
  EXPECT_EQ(FieldsOf(target), 1u);
}

// The second layer holds two groups that differ only in how they take a style, so one request on
// the layer shows both cases, and the target on the first layer shows that the request stays
// inside its layer.
TEST_F(EditGraphicStyleRoad, LayersAndTheGroupQueryPickTheArt) {
  AILayerHandle second = doc->AddLayer("Second");
  AIArtHandle members = doc->AddGroup(second, "members");
  AIArtHandle inner = doc->AddRect(members, {0, 10, 10, 0}, "inner");
  AIArtHandle whole = doc->AddGroup(second, "whole");
  doc->AddRect(whole, {0, 10, 10, 0}, "kept");
  // Set in the model directly, before the request, because it decides whether the group or its
  // members receive the style.
  doc->Model(whole).As<hostapp::GroupData>()->styledAsWhole = true;

  // A layer name is enough to pick art without any tag. The inner rectangle goes from one field to
  // two; the whole group had none and gets its first.
  ASSERT_EQ(Error({{"layerName", "Second"}, {"newStyle", kBlueFill}}), "");
  EXPECT_EQ(FieldsOf(inner), 2u) << "members of a group that passes its style on";
  EXPECT_EQ(FieldsOf(whole), 1u) << "a group styled as a whole takes the style itself";
  EXPECT_EQ(FieldsOf(target), 1u) << "other layers stay";

  // A layer number of 0 counts as not given, so the tag search still finds the target on the first
  // layer and its count goes from 1 to 2.
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"layerNumber", 0}, {"newStyle", kBlueFill}}), "") << "0: no layer";
  EXPECT_EQ(FieldsOf(target), 2u);
  // Tag and layer narrow each other: the tag exists, but not on this layer. The layer itself was
  // found, hence a different message from the one for an unknown layer.
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"layerName", "Second"}, {"newStyle", kBlueFill}}), "No artwork found");
}

TEST_F(EditGraphicStyleRoad, Errors) {
  // An empty name still selects the named-style way and fails there; it is not treated as if the
  // key were left out.
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"styleName", ""}}), "Named style not found");
  // Names are matched with their case: the registered style is "Blue".
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"styleName", "blue"}}), "Named style not found");
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"sourceTagSearch", "none"}}), "Source object not found");
  EXPECT_EQ(Error({{"layerName", "Nowhere"}, {"newStyle", kBlueFill}}), "Layer not found or empty");
  EXPECT_EQ(Error({{"tagSearch", "none"}, {"newStyle", kBlueFill}}), "No artwork found");
  // "replace" has to be a boolean, and a text in its place refuses the whole payload. Only the
  // start of the message is compared, so its details may change freely.
  const json bad = host.ScriptReply("editGraphicStyle", {{"tagSearch", "t"}, {"replace", "yes"}});
  EXPECT_TRUE(bad.value("error", "").starts_with("Invalid payload")) << bad;
  // The first entry can be read on its own and only the second has a text where an index belongs.
  // A request applied entry by entry would therefore leave an opacity behind before it failed.
  const json index = {{"paintFields", json::array({{{"mode", "edit"}, {"fillIndex", 1}, {"opacity", 50}},
                                                   {{"mode", "edit"}, {"fillIndex", "first"}}})}};
  // The same unreadable index goes to both commands, since both read "newStyle". A payload with a
  // style name is meant for the create command, the other for the edit command.
  for (const json& payload : {json{{"tagSearch", "t"}, {"newStyle", index}},
                               json{{"styleName", "Fresh"}, {"newStyle", index}}}) {
    const char* command = payload.contains("styleName") ? "createGraphicStyle" : "editGraphicStyle";
    const json reply = host.ScriptReply(command, payload);
    EXPECT_TRUE(reply.value("error", "").starts_with("Invalid payload")) << reply;
  }
  EXPECT_EQ(doc->Model(target).style->paintFields[0].transparency, nullptr) << "no art changed";
  // The one style is "Blue" from SetUp; "Fresh" must not be registered when its definition is
  // refused.
  EXPECT_EQ(doc->Doc().styles.size(), 1u) << "no name registered";
}

// A text frame's fill and stroke go to its characters (what overflows the
// frame too), read back through "getTextStyle"; the rest of the request
// reaches the frame's own style.
TEST_F(EditGraphicStyleRoad, TextFramesTakeFillAndStrokeInTheirCharacters) {
  // Far too long for a frame of 40 by 30, so part of the text overflows. The same string is the
  // search text below, which makes the reading cover the hidden characters as well.
  const std::string words = "Colours reach every character, those that overflow the frame as well";
  AIArtHandle frame = doc->AddAreaText(doc->FirstLayer(), {0, 30, 40, 0}, words, "frame");
  doc->Tag(frame, "x");
  // Reads the style again on each call, so it must be called after the request whose result is
  // wanted.
  auto characters = [&] {
    return host.ScriptReply("getTextStyle", {{"tagSearch", "x"}, {"searchText", words}})["textFeatures"];
  };
  auto rgb = [](int r, int g, int b) {
    return json{{"colorSpace", "RGB"}, {"channel_1", r}, {"channel_2", g}, {"channel_3", b}};
  };
  // A missing colour gives an empty list and a missing channel gives -1. Calling value() on JSON
  // that is not an object would throw, whereas this way the comparison fails and prints what was
  // found.
  auto channels = [](const json& color) {
    if (!color.is_object()) return std::vector<int>{};
    return std::vector<int>{color.value("channel_1", -1), color.value("channel_2", -1), color.value("channel_3", -1)};
  };
  // Taken before any request, as the number that must stay the same while colours go to the
  // characters.
  const size_t own = FieldsOf(frame);
  const json shadow = json::array({{{"name", "Adobe Drop Shadow"}}});

  // One request with parts for both places: the two paint fields belong to the characters and the
  // effect to the frame. The stroke also carries a width and a join, to show that more than its
  // colour arrives.
  const json fillAndStroke = {
      {"paintFields", json::array({{{"mode", "add"}, {"isFill", true}, {"color", rgb(255, 0, 0)}},
                                   {{"mode", "add"}, {"isFill", false}, {"color", rgb(0, 0, 255)},
                                    {"pFieldStroke", {{"width", 2}, {"lineJoin", "round"}}}}})},
      {"postEffects", shadow}};
  ASSERT_EQ(Error({{"tagSearch", "x"}, {"newStyle", fillAndStroke}}), "");
  json features = characters();
  EXPECT_EQ(channels(features["fillColor"]), (std::vector<int>{255, 0, 0})) << features;
  EXPECT_EQ(channels(features["strokeColor"]), (std::vector<int>{0, 0, 255})) << features;
  EXPECT_EQ(features["strokeWidth"], 2);
  EXPECT_EQ(features["strokeJoin"], "round");
  EXPECT_EQ(FieldsOf(frame), own) << "the frame's own paint fields as they were";
  EXPECT_EQ(doc->Model(frame).style->postEffects.size(), 1u);

  // No "mode" is given, and the request is sent with "replace": the characters turn green while
  // the frame's own list of paint fields is emptied.
  const json green = {{"paintFields", json::array({{{"isFill", true}, {"color", rgb(0, 255, 0)}}})}};
  ASSERT_EQ(Error({{"tagSearch", "x"}, {"newStyle", green}, {"replace", true}}), "");
  EXPECT_EQ(channels(characters()["fillColor"]), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(FieldsOf(frame), 0u) << "replacing leaves the frame's own style no paint field";

  // The entry to be removed carries a colour on purpose. If the mode were ignored, the characters
  // would turn to 9, 9, 9 instead of staying green.
  const json removeOnly = {{"paintFields", json::array({{{"mode", "remove"}, {"fillIndex", 1}, {"color", rgb(9, 9, 9)}}})},
                           {"postEffects", shadow}};
  ASSERT_EQ(Error({{"tagSearch", "x"}, {"newStyle", removeOnly}}), "");
  EXPECT_EQ(channels(characters()["fillColor"]), (std::vector<int>{0, 255, 0})) << "a removed field colours nothing";
  EXPECT_EQ(doc->Model(frame).style->postEffects.size(), 1u) << "the effects still reach the frame";
}

}  // namespace
}  // namespace paint_test

namespace paint_test {
namespace {

// The styles a message made are let go when it returns unless art, a
// named style, an undo step or an open parser still refers to them. The
// host sweeps only once a few hundred styles are kept, hence the many art.
TEST_F(EditGraphicStyleRoad, StylesNothingRefersToAreLetGoWhenAMessageReturns) {
  hostapp::Application& app = host.App();
  const void* table = nullptr;
  // The test talks to the host through the same suites a plugin uses. The table pointer is shared
  // by both calls, so it is cast and kept before the second one overwrites it.
  ASSERT_EQ(app.Suites().Acquire(kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion, &table), kNoErr);
  const auto* parsers = static_cast<const AIArtStyleParserSuite*>(table);
  ASSERT_EQ(app.Suites().Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, &table), kNoErr);
  const auto* documents = static_cast<const AIDocumentSuite*>(table);
  // Tagged like the target, so a single message restyles all 201 pieces of art.
  for (int i = 0; i < 200; ++i) doc->Tag(doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}), "t");

  hostapp::PaintHandles& paint = app.Paint();
  // The shared pointer is a temporary, so after this line nothing but the handle table refers to
  // the style.
  AIArtStyleHandle loose = paint.HandleOfStyle(std::make_shared<const hostapp::ArtStyle>());
  hostapp::ArtStyle twoFills = *doc->Model(target).style;
  // Two fields make this style easy to tell from the target's, which has one; the count is checked
  // once the sweep is over.
  twoFills.paintFields.push_back(twoFills.paintFields[0]);
  AIArtStyleHandle parsedOnly = paint.HandleOfStyle(std::make_shared<const hostapp::ArtStyle>(twoFills));
  AIStyleParser parser = nullptr;
  ASSERT_EQ(parsers->NewParser(&parser), kNoErr);
  // From here on the open parser is what refers to this style, as no art or named style uses it.
  // The parser must stay open across the message below.
  ASSERT_EQ(parsers->ParseStyle(parser, parsedOnly), kNoErr);
  const hostapp::StyleRef before = doc->Model(target).style;
  // The handles are taken before the message and resolved after it, which is how a kept style is
  // told from one let go.
  AIArtStyleHandle beforeHandle = paint.HandleOfStyle(before);
  const hostapp::StyleRef blue = doc->Doc().styles.front()->style;
  AIArtStyleHandle blueHandle = paint.HandleOfStyle(blue);

  // With "replace" the art drops its old styles, and the sweep happens when this message returns.
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"newStyle", kBlueFill}, {"replace", true}}), "");
  // Pointers are compared: the target must have a different style object, or the checks on the old
  // one would prove nothing.
  ASSERT_NE(doc->Model(target).style, before);
  EXPECT_EQ(paint.ResolveStyle(loose), nullptr) << "only its handle kept it";
  EXPECT_EQ(paint.ResolveStyle(blueHandle), blue);
  EXPECT_EQ(paint.ResolveStyle(beforeHandle), before) << "the undo step keeps the target's old style";
  // Stops the test here if the style is gone, because the next line dereferences the result.
  ASSERT_NE(paint.ResolveStyle(parsedOnly), nullptr);
  EXPECT_EQ(paint.ResolveStyle(parsedOnly)->paintFields.size(), 2u);
  EXPECT_EQ(parsers->MergeStyleIntoParser(parser, parsedOnly), kNoErr);
  // The parser already held the two fields it had parsed, and merging the same style adds two
  // more: 2 + 2 = 4.
  EXPECT_EQ(parsers->CountPaintFields(parser), 4);
  EXPECT_EQ(parsers->DisposeParser(parser), kNoErr);

  ASSERT_EQ(documents->Undo(), kNoErr);
  // Undo brings back the very same style object, not just an equal one.
  EXPECT_EQ(doc->Model(target).style, before);
  ASSERT_EQ(documents->Redo(), kNoErr);
  EXPECT_EQ(doc->Model(target).style->paintFields.size(), 1u);
  EXPECT_DOUBLE_EQ(doc->Model(target).style->paintFields[0].fill.color.values[2], 1.0);
}

// These requests carry no named style, no source and no new style, which leaves search and replace
// as the way taken.
class SearchAndReplaceRoad : public EditGraphicStyleRoad {
 protected:
  // A tagged rectangle with one fill of the colour; hidden when asked.
  AIArtHandle Filled(const std::string& tag, hostapp::Color color, bool hidden = false) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, tag);
    doc->Tag(art, tag);
    // Styles are held as shared const objects, so the change is made in a copy which then becomes
    // the art's style.
    hostapp::ArtStyle style = *doc->Model(art).style;
    style.paintFields[0].fill.color = color;
    style.paintFields[0].visible = !hidden;
    // Every rectangle starts with the same two effects in this order; the tests compare against
    // these names and their count.
    style.preEffects = {{"Adobe Twirl", true, nullptr}, {"Adobe Zigzag", true, nullptr}};
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }
  // Looks only at the first paint field, which is the fill that Filled coloured.
  hostapp::Color FillOf(AIArtHandle art) { return doc->Model(art).style->paintFields[0].fill.color; }
  std::vector<std::string> PreEffects(AIArtHandle art) {
    std::vector<std::string> names;
    for (const auto& e : doc->Model(art).style->preEffects) names.push_back(e.name);
    return names;
  }
};

// The same red appears twice, as 1 on the model's scale and as 255 in the JSON below. They have to
// stay in step, or the searches would no longer find the art.
const hostapp::Color kRed{hostapp::ColorKind::Three, {1, 0, 0}};
const hostapp::Color kBlue{hostapp::ColorKind::Three, {0, 0, 1}};
const json kRedJson = {{"colorSpace", "RGB"}, {"channel_1", 255}};
const json kGreenJson = {{"colorSpace", "RGB"}, {"channel_2", 255}};

TEST_F(SearchAndReplaceRoad, MatchingVisiblePaintFieldsAreEdited) {
  AIArtHandle red = Filled("a", kRed);
  AIArtHandle blue = Filled("b", kBlue);
  AIArtHandle hidden = Filled("c", kRed, true);
  // The bar separates alternatives, so all three rectangles are searched. The red one matches by
  // colour and by effect at once; were the effects replaced too, the empty list would leave it
  // none.
  ASSERT_EQ(Error({{"tagSearch", "a|b|c"},
                   {"searchFill", true},
                   {"searchColor", kRedJson},
                   {"replaceColor", kGreenJson},
                   {"searchPreAndPostEffects", json::array({{{"name", "Adobe Twirl"}}})},
                   {"replacePreAndPostEffects", json::array()}}),
            "");
  EXPECT_DOUBLE_EQ(FillOf(red).values[1], 1.0) << "red became green";
  EXPECT_EQ(FillOf(blue), kBlue);
  EXPECT_EQ(FillOf(hidden), kRed) << "hidden paint fields never match";
  EXPECT_EQ(PreEffects(red).size(), 2u) << "the paint-field replacement ran: effects stay";
}

// A search whose only stroke option is the alignment: a centred stroke has
// none, so it never matches; neither does a fill.
TEST_F(SearchAndReplaceRoad, AnAlignmentAloneMatchesStrokesOnThatSideOnly) {
  std::map<std::string, AIArtHandle> art;
  for (const char* side : {"Inside", "Outside", "Center"}) {
    std::string tag = side;
    // Turns the first letter to lower case, "Inside" to "inside", because the tags in the search
    // below are written that way. It relies on each name starting with a capital letter.
    tag[0] = static_cast<char>(tag[0] - 'A' + 'a');
    art[side] = Filled(tag, kRed);
    const json stroke = {{"mode", "add"}, {"isFill", false}, {"color", kRedJson},
                         {"pFieldStroke", {{"width", 1}, {"strokeAlign", side}}}};
    // The stroke is added by the plugin itself, so each rectangle ends up with a red fill and a
    // red stroke aligned to its side.
    ASSERT_EQ(Error({{"tagSearch", tag}, {"newStyle", {{"paintFields", json::array({stroke})}}}}), "");
  }
  ASSERT_EQ(Error({{"tagSearch", "inside|outside|center"},
                   {"searchStroke", {{"strokeAlign", "Inside"}}},
                   {"replaceColor", kGreenJson}}),
            "");
  // Returns the colour of the first field of the wanted kind, or a default colour if there is
  // none. The lookup with [] would add an entry for an unknown side, so only names from the map
  // may be passed.
  auto colorOf = [&](const std::string& side, bool fill) {
    for (const auto& field : doc->Model(art[side]).style->paintFields) {
      if (field.IsFill() == fill) return fill ? field.fill.color : field.stroke.color;
    }
    return hostapp::Color{};
  };
  auto strokeOf = [&](const char* side) { return colorOf(side, false); };
  EXPECT_DOUBLE_EQ(strokeOf("Inside").values[1], 1.0) << "the inside stroke became green";
  EXPECT_EQ(strokeOf("Outside"), kRed);
  EXPECT_EQ(strokeOf("Center"), kRed);
  // The fills had the same red as the strokes, so a fill that turned green would show that the
  // stroke search had reached it too.
  for (const auto& entry : art) EXPECT_EQ(colorOf(entry.first, true), kRed) << entry.first;
}

TEST_F(SearchAndReplaceRoad, EffectListsAreReplacedWholeAndOnlyWhenEveryReplacementCanBeMade) {
  AIArtHandle art = Filled("a", kRed);
  const json search = json::array({{{"name", "Adobe Twirl"}}});
  // The first replacement is an effect the host has and the second is not. Neither is made, and
  // the request still reports no error.
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", search},
                   {"replacePreAndPostEffects",
                    json::array({{{"name", "Adobe Zigzag"}}, {{"name", "Zavik Sparkle"}}})}}),
            "");
  EXPECT_EQ(PreEffects(art), (std::vector<std::string>{"Adobe Twirl", "Adobe Zigzag"}))
      << "an effect the host lacks leaves the list as it was";
  // Only one name is searched, yet the whole list gives way: two effects become three, and the one
  // not searched for goes as well.
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", search},
                   {"replacePreAndPostEffects", json::array({{{"name", "Adobe Roughen"}},
                                                             {{"name", "Adobe Offset Path"}},
                                                             {{"name", "Adobe Round Corners"}}})}}),
            "");
  EXPECT_EQ(PreEffects(art),
            (std::vector<std::string>{"Adobe Roughen", "Adobe Offset Path", "Adobe Round Corners"}));
  // The first name is in the list now but the second went with the last replacement. A match on
  // either name alone would have emptied the list.
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", json::array({{{"name", "Adobe Roughen"}}, {{"name", "Adobe Twirl"}}})},
                   {"replacePreAndPostEffects", json::array()}}),
            "");
  EXPECT_EQ(PreEffects(art).size(), 3u) << "every searched name must occur";
}

}  // namespace
}  // namespace paint_test
