// "editGraphicStyle" through the roads: its three ways and their
// precedence, layers, the group query, and attributes set with a request.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtData.h"
#include "model/ArtStyle.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

const json kBlueFill = {{"paintFields", json::array({{{"mode", "add"}, {"isFill", true},
                                                      {"color", {{"colorSpace", "RGB"}, {"channel_3", 255}}}}})}};

class EditGraphicStyleRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<DocumentBuilder>(host.App());
    target = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "target");
    doc->Tag(target, "t");
    source = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "source");
    doc->Stroke(source, 5).Tag(source, "s");
    host.ScriptReply("createGraphicStyle", {{"styleName", "Blue"}, {"newStyle", kBlueFill}});
  }
  size_t FieldsOf(AIArtHandle art) { return doc->Model(art).style->paintFields.size(); }
  std::string Error(const json& payload) { return host.ScriptReply("editGraphicStyle", payload).value("error", ""); }

  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle target = nullptr;
  AIArtHandle source = nullptr;
};

TEST_F(EditGraphicStyleRoad, ASourceStyleIsMergedOrSetAndWinsOverARequest) {
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"sourceTagSearch", "s"}}), "");
  EXPECT_EQ(FieldsOf(target), 3u) << "merged: the source's fill and stroke after the target's fill";
  json reply = host.PanelReply("editGraphicStyle",
                               {{"tagSearch", "t"}, {"styleName", "Blue"}, {"sourceTagSearch", "s"},
                                {"newStyle", kBlueFill}, {"replace", true}});
  EXPECT_EQ(reply, (json{{"eventType", "editGraphicStyle"}, {"tagSearch", "t"}}));
  EXPECT_EQ(FieldsOf(target), 1u) << "the named style, set as it is";
  EXPECT_DOUBLE_EQ(doc->Model(target).style->paintFields[0].fill.color.values[2], 1.0);
}

TEST_F(EditGraphicStyleRoad, ARequestAppliesWithItsAttributesOnEveryRoad) {
  host.Batch(json::array({{{"eventType", "com.zavik.event.editGraphicStyle"},
                           {"data", {{"tagSearch", "t"}, {"newStyle", kBlueFill}}}}}));
  EXPECT_EQ(FieldsOf(target), 2u) << "added on top of the target's fill";
  json hide = kBlueFill;
  hide["visible"] = false;
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"newStyle", hide}, {"replace", true}}), "");
  EXPECT_EQ(FieldsOf(target), 1u);
  EXPECT_TRUE(doc->Model(target).attributes & kArtHidden) << "\"visible\": false hides the art";

  // A request that cannot be read falls through to search and replace,
  // which without search keys changes nothing.
  ASSERT_EQ(Error({{"tagSearch", "t"}, {"newStyle", {{"paintFields", 3}}}}), "");
  EXPECT_EQ(FieldsOf(target), 1u);
}

TEST_F(EditGraphicStyleRoad, LayersAndTheGroupQueryPickTheArt) {
  AILayerHandle second = doc->AddLayer("Second");
  AIArtHandle members = doc->AddGroup(second, "members");
  AIArtHandle inner = doc->AddRect(members, {0, 10, 10, 0}, "inner");
  AIArtHandle whole = doc->AddGroup(second, "whole");
  doc->AddRect(whole, {0, 10, 10, 0}, "kept");
  doc->Model(whole).As<hostapp::GroupData>()->styledAsWhole = true;

  ASSERT_EQ(Error({{"layerName", "Second"}, {"newStyle", kBlueFill}}), "");
  EXPECT_EQ(FieldsOf(inner), 2u) << "members of a group that passes its style on";
  EXPECT_EQ(FieldsOf(whole), 1u) << "a group styled as a whole takes the style itself";
  EXPECT_EQ(FieldsOf(target), 1u) << "other layers stay";

  ASSERT_EQ(Error({{"tagSearch", "t"}, {"layerNumber", 0}, {"newStyle", kBlueFill}}), "") << "0: no layer";
  EXPECT_EQ(FieldsOf(target), 2u);
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"layerName", "Second"}, {"newStyle", kBlueFill}}), "No artwork found");
}

TEST_F(EditGraphicStyleRoad, Errors) {
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"styleName", ""}}), "Named style not found");
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"styleName", "blue"}}), "Named style not found");
  EXPECT_EQ(Error({{"tagSearch", "t"}, {"sourceTagSearch", "none"}}), "Source object not found");
  EXPECT_EQ(Error({{"layerName", "Nowhere"}, {"newStyle", kBlueFill}}), "Layer not found or empty");
  EXPECT_EQ(Error({{"tagSearch", "none"}, {"newStyle", kBlueFill}}), "No artwork found");
  const json bad = host.ScriptReply("editGraphicStyle", {{"tagSearch", "t"}, {"replace", "yes"}});
  EXPECT_TRUE(bad.value("error", "").starts_with("Invalid payload")) << bad;
  const json index = {{"paintFields", json::array({{{"mode", "edit"}, {"fillIndex", 1}, {"opacity", 50}},
                                                   {{"mode", "edit"}, {"fillIndex", "first"}}})}};
  for (const json& payload : {json{{"tagSearch", "t"}, {"newStyle", index}},
                               json{{"styleName", "Fresh"}, {"newStyle", index}}}) {
    const char* command = payload.contains("styleName") ? "createGraphicStyle" : "editGraphicStyle";
    const json reply = host.ScriptReply(command, payload);
    EXPECT_TRUE(reply.value("error", "").starts_with("Invalid payload")) << reply;
  }
  EXPECT_EQ(doc->Model(target).style->paintFields[0].transparency, nullptr) << "no art changed";
  EXPECT_EQ(doc->Doc().styles.size(), 1u) << "no name registered";
}

}  // namespace
}  // namespace paint_test

namespace paint_test {
namespace {

class SearchAndReplaceRoad : public EditGraphicStyleRoad {
 protected:
  // A tagged rectangle with one fill of the colour; hidden when asked.
  AIArtHandle Filled(const std::string& tag, hostapp::Color color, bool hidden = false) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, tag);
    doc->Tag(art, tag);
    hostapp::ArtStyle style = *doc->Model(art).style;
    style.paintFields[0].fill.color = color;
    style.paintFields[0].visible = !hidden;
    style.preEffects = {{"Adobe Twirl", true, nullptr}, {"Adobe Zigzag", true, nullptr}};
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }
  hostapp::Color FillOf(AIArtHandle art) { return doc->Model(art).style->paintFields[0].fill.color; }
  std::vector<std::string> PreEffects(AIArtHandle art) {
    std::vector<std::string> names;
    for (const auto& e : doc->Model(art).style->preEffects) names.push_back(e.name);
    return names;
  }
};

const hostapp::Color kRed{hostapp::ColorKind::Three, {1, 0, 0}};
const hostapp::Color kBlue{hostapp::ColorKind::Three, {0, 0, 1}};
const json kRedJson = {{"colorSpace", "RGB"}, {"channel_1", 255}};
const json kGreenJson = {{"colorSpace", "RGB"}, {"channel_2", 255}};

TEST_F(SearchAndReplaceRoad, MatchingVisiblePaintFieldsAreEdited) {
  AIArtHandle red = Filled("a", kRed);
  AIArtHandle blue = Filled("b", kBlue);
  AIArtHandle hidden = Filled("c", kRed, true);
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

TEST_F(SearchAndReplaceRoad, EffectListsAreReplacedWholeAndOnlyWhenEveryReplacementCanBeMade) {
  AIArtHandle art = Filled("a", kRed);
  const json search = json::array({{{"name", "Adobe Twirl"}}});
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", search},
                   {"replacePreAndPostEffects",
                    json::array({{{"name", "Adobe Zigzag"}}, {{"name", "Zavik Sparkle"}}})}}),
            "");
  EXPECT_EQ(PreEffects(art), (std::vector<std::string>{"Adobe Twirl", "Adobe Zigzag"}))
      << "an effect the host lacks leaves the list as it was";
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", search},
                   {"replacePreAndPostEffects", json::array({{{"name", "Adobe Roughen"}},
                                                             {{"name", "Adobe Offset Path"}},
                                                             {{"name", "Adobe Round Corners"}}})}}),
            "");
  EXPECT_EQ(PreEffects(art),
            (std::vector<std::string>{"Adobe Roughen", "Adobe Offset Path", "Adobe Round Corners"}));
  ASSERT_EQ(Error({{"tagSearch", "a"},
                   {"searchPreAndPostEffects", json::array({{{"name", "Adobe Roughen"}}, {{"name", "Adobe Twirl"}}})},
                   {"replacePreAndPostEffects", json::array()}}),
            "");
  EXPECT_EQ(PreEffects(art).size(), 3u) << "every searched name must occur";
}

}  // namespace
}  // namespace paint_test
