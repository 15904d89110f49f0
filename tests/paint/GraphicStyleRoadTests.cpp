// "getGraphicStyle" and the paint attributes of "getObjectAttributes"
// through the panel, script and batch roads.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "StyleFixture.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// Builds a document with two layers: the first holds the rectangle with the fixture style, the
// second a plain one. The fixture style is also stored under a name, so the same expected JSON
// serves both the artwork and the named lookup.
class GraphicStyleRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<DocumentBuilder>(host.App());
    doc->Doc().AddSymbol("Arrow 1");
    styled = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "styled");
    doc->SetArtStyle(styled, FixtureNativeStyle()).Tag(styled, "styled");
    second = doc->AddLayer("Second");
    AIArtHandle plain = doc->AddRect(second, {0, 10, 10, 0}, "plain");
    doc->Tag(plain, "plain");
    doc->AddNamedStyle("Fixture", FixtureNativeStyle());
    doc->AddNamedStyle("Red", json::parse(R"({"paintFields": [{"kind": "fill", "color": {"rgb": [0.8, 0.1, 0.1]}}]})"));
  }

  // Members are destroyed in reverse order, so the host must stay declared before the document
  // builder that works on its application.
  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle styled = nullptr;
  AILayerHandle second = nullptr;
};

// The native red is given as fractions: 0.8 of 255 is 204, and 0.1 of 255 is 25.5, which rounds up
// to 26.
const json kRedStyle = json::parse(R"({"contentsPosition": 1, "paintFields": [{"visible": true, "isFill": true,
    "pfIndex": 1, "fillIndex": 1, "overprint": false, "evenOdd": false, "opacityEnabled": true,
    "color": {"colorSpace": "RGB", "channel_1": 204, "channel_2": 26, "channel_3": 26, "global": false, "spot": false}}]})");

// The rows fix the order in which the payload is consulted: a layer beats a style name, and a
// style name beats a tag search. A layer name decides over a layer number, so number 9 does no
// harm beside "Second". Number 0 and an empty name count as no layer at all, which lets the tag
// search through.
TEST_F(GraphicStyleRoad, GetGraphicStyleByTagSearchNamedStyleAndLayer) {
  const struct {
    json payload;
    json style;
  } cases[] = {
      {{{"tagSearch", "styled"}}, FixtureStyleJson()},
      {{{"styleName", "Fixture"}}, FixtureStyleJson()},
      {{{"styleName", "Red"}, {"tagSearch", "styled"}}, kRedStyle},  // the named style wins over the search
      {{{"layerNumber", 1}}, json({{"contentsPosition", 1}})},      // the layer group's own style
      {{{"layerNumber", 2}, {"styleName", "Red"}}, json({{"contentsPosition", 1}})},
      {{{"layerNumber", 9}, {"layerName", "Second"}}, json({{"contentsPosition", 1}})},
      {{{"layerNumber", 0}, {"layerName", ""}, {"tagSearch", "styled"}}, FixtureStyleJson()},
  };
  for (const auto& c : cases) {
    const json reply = host.PanelReply("getGraphicStyle", c.payload);
    EXPECT_EQ(reply["eventType"], "getGraphicStyle");
    // The reply repeats the tag search, as empty text when the payload had none.
    EXPECT_EQ(reply["tagSearch"], c.payload.value("tagSearch", ""));
    EXPECT_FALSE(reply.contains("error")) << reply;
    EXPECT_EQ(reply["graphicStyle"], c.style) << c.payload << "\n" << reply["graphicStyle"].dump(1);
  }
  const json script = host.ScriptReply("getGraphicStyle", {{"tagSearch", "styled"}, {"uid", "u1"}});
  EXPECT_EQ(script["graphicStyle"], FixtureStyleJson());
  EXPECT_EQ(script["uid"], "u1");
  const json batch = host.Batch({{{"eventType", "com.zavik.event.getGraphicStyle"}, {"data", {{"styleName", "Red"}}}}});
  // The batch reply is searched as text because only two facts matter here: a style was built, and
  // it is the red one. dump() without an argument writes no spaces, which the searched text relies
  // on.
  EXPECT_EQ(batch.dump().find("Not built"), std::string::npos) << batch;
  EXPECT_NE(batch.dump().find("\"channel_1\":204"), std::string::npos) << batch;
}

// A layer that is asked for but not found ends the request, even when a valid style name is
// present. Style names are matched exactly, including case and trailing spaces, and a miss does
// not fall back to the tag search. An empty style name counts as not given.
TEST_F(GraphicStyleRoad, GetGraphicStyleErrors) {
  const struct {
    json payload;
    const char* error;
  } cases[] = {
      {{{"layerNumber", 7}}, "Layer not found or empty"},
      {{{"layerName", "Nowhere"}, {"styleName", "Red"}}, "Layer not found or empty"},
      {{{"styleName", "red"}}, "Named style not found"},
      {{{"styleName", "Red "}, {"tagSearch", "styled"}}, "Named style not found"},
      {{{"styleName", ""}, {"tagSearch", "nothing"}}, "No artwork found"},
      {json::object(), "No artwork found"},
  };
  for (const auto& c : cases) {
    const json reply = host.PanelReply("getGraphicStyle", c.payload);
    EXPECT_EQ(reply.value("error", ""), c.error) << c.payload;
    EXPECT_FALSE(reply.contains("graphicStyle")) << c.payload;
  }
  const json wrongType = host.PanelReply("getGraphicStyle", {{"styleName", 5}});
  EXPECT_NE(wrongType.value("error", "").find("Invalid payload"), std::string::npos) << wrongType;
}

// A value is reported when the paint fields concerned agree and left out when they differ, which
// is why evenOdd is missing for the styled rectangle.
TEST_F(GraphicStyleRoad, GetObjectAttributesReportsPaintAttributes) {
  const json reply = host.PanelReply("getObjectAttributes", {{"tagSearch", "styled"}});
  const json& attributes = reply["objectAttributes"];
  // Two fills that don't overprint, one overprinting stroke aligned inside;
  // the fills disagree on the fill rule.
  EXPECT_EQ(attributes["overprintFill"], false) << reply;
  EXPECT_EQ(attributes["overprintStroke"], true);
  EXPECT_FALSE(attributes.contains("evenOdd"));
  EXPECT_EQ(attributes["strokeAlign"], "Inside");
  EXPECT_EQ(attributes["visible"], true) << "object attributes stay";

  const json plain = host.ScriptReply("getObjectAttributes", {{"tagSearch", "plain"}})["objectAttributes"];
  EXPECT_EQ(plain["overprintFill"], false);
  EXPECT_EQ(plain["overprintStroke"], true);  // no stroke speaks: the first value
  EXPECT_EQ(plain["evenOdd"], false);
  EXPECT_EQ(plain["strokeAlign"], "Center");

  // The layer's own style holds no paint fields, so there is nothing to take a value from and the
  // keys are left out, not filled with defaults.
  const json layer = host.PanelReply("getObjectAttributes", {{"layerName", "Second"}})["objectAttributes"];
  for (const char* key : {"overprintFill", "overprintStroke", "evenOdd", "strokeAlign"})
    EXPECT_FALSE(layer.contains(key)) << key << " of a style without paint fields";
}

}  // namespace
}  // namespace paint_test
