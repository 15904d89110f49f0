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
}

}  // namespace
}  // namespace paint_test
