// "setObjectAttributes" through the roads, read back by
// "getObjectAttributes" and the host's model.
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

// Sends attribute requests for one tagged rectangle by panel, script and batch, then checks the
// replies, the host's model and what the read command answers. The fixture builds the document
// inside the plug-in host's application, so the roads and the test see the same art. Errors are
// checked for their text and for leaving the art as it was.
class SetObjectAttributesRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<DocumentBuilder>(host.App());
    box = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "box");
    doc->Stroke(box, 2).Tag(box, "b");
  }
  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle box = nullptr;
};

TEST_F(SetObjectAttributesRoad, ObjectAndPaintAttributesOnEveryRoad) {
  // The panel's reply echoes the search and the uid, but not the attributes that were set.
  json reply = host.PanelReply("setObjectAttributes", {{"tagSearch", "b"}, {"locked", true}, {"uid", "u"}});
  EXPECT_EQ(reply, (json{{"eventType", "setObjectAttributes"}, {"tagSearch", "b"}, {"uid", "u"}}));
  // Each road sets different attributes on the same box, so the checks below also show that a
  // later request keeps what an earlier one set.
  host.ScriptReply("setObjectAttributes", {{"tagSearch", "b"}, {"overprintFill", true}, {"evenOdd", true}});
  host.Batch(json::array({{{"eventType", "com.zavik.event.setObjectAttributes"},
                           {"data", {{"tagSearch", "b"}, {"overprintStroke", true}, {"name", "renamed"}}}}}));
  const hostapp::ArtStyle& style = *doc->Model(box).style;
  EXPECT_TRUE(style.paintFields[0].fill.overprint);
  EXPECT_TRUE(style.paintFields[1].stroke.overprint);
  // One evenOdd in the request reaches both the fill and the stroke, while each overprint key
  // reaches only its own kind.
  EXPECT_TRUE(style.paintFields[0].evenOdd && style.paintFields[1].evenOdd);
  const json read = host.ScriptReply("getObjectAttributes", {{"tagSearch", "b"}});
  // Searching the dumped text finds the attributes at whatever depth they are nested; dump()
  // without an indent writes no spaces, hence the compact patterns.
  const std::string text = read.dump();
  EXPECT_NE(text.find("\"locked\":true"), std::string::npos) << read;
  EXPECT_NE(text.find("\"overprintFill\":true"), std::string::npos) << read;
  EXPECT_NE(text.find("\"name\":\"renamed\""), std::string::npos) << read;
}

// A text frame's overprints go to every character of its story as well,
// read back through "getTextStyle".
TEST_F(SetObjectAttributesRoad, TextFramesOverprintTheirCharacters) {
  const std::string words = "overprinted words";
  AIArtHandle frame = doc->AddTextFrame(doc->FirstLayer(), words, {0, 0}, "frame");
  doc->Tag(frame, "x");
  ASSERT_FALSE(host.ScriptReply("setObjectAttributes", {{"tagSearch", "x"}, {"overprintStroke", true}}).contains("error"));
  // Searching for the whole text makes the features cover the frame's full wording.
  json features = host.ScriptReply("getTextStyle", {{"tagSearch", "x"}, {"searchText", words}})["textFeatures"];
  EXPECT_EQ(features["overprintStroke"], true) << features;
  EXPECT_EQ(features["overprintFill"], false) << "only what the request sets";
}

TEST_F(SetObjectAttributesRoad, ErrorsChangeNothing) {
  // A request without a search gets the same error as a search that matches nothing.
  EXPECT_EQ(host.ScriptReply("setObjectAttributes", {{"locked", true}})["error"], "No artwork found");
  EXPECT_EQ(host.ScriptReply("setObjectAttributes", {{"tagSearch", "none"}, {"locked", true}})["error"],
            "No artwork found");
  // The name is valid and only evenOdd has the wrong type, so a box renamed to "x" would mean the
  // request was half applied.
  const json bad = host.ScriptReply("setObjectAttributes", {{"tagSearch", "b"}, {"name", "x"}, {"evenOdd", "yes"}});
  EXPECT_TRUE(bad.value("error", "").starts_with("Invalid payload")) << bad;
  EXPECT_EQ(doc->NameOf(box), "box") << "both records are read before any art changes";
  EXPECT_FALSE(doc->Model(box).style->paintFields[0].evenOdd);
}

}  // namespace
}  // namespace paint_test
