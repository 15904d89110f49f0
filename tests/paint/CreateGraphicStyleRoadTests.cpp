// "createGraphicStyle" through the roads: its errors, the roll-back of a
// name it registered, merging and redefining, and names compared exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "files/NativeDocument.h"
#include "model/ArtStyle.h"
#include "model/StyleParser.h"
#include "suites/ArtStyleParserSuite.h"
#include "suites/ShapeConstructionSuite.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// Creates and changes named graphic styles through the plugin's roads and checks the document's
// style list after each request. A style comes either from the art that carries a tag, which
// Stroked provides, or from a "newStyle" request such as kRedFill. Error sends the request by
// script and Named finds the style it left. The error test makes one host call fail at a time, so
// that each stage of the command shows its own message and what it leaves behind.
class CreateGraphicStyleRoad : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<DocumentBuilder>(host.App()); }
  // The pointer is borrowed from the document's list, so the tests look a style up again after a
  // request that may have changed or removed it.
  const hostapp::NamedStyle* Named(const std::string& name) {
    for (const auto& named : doc->Doc().styles) {
      if (named->name == name) return named.get();
    }
    return nullptr;
  }
  AIArtHandle Stroked(const std::string& tag) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, tag);
    // The art ends up with two paint fields, a fill and a stroke, which the counts in the tests
    // rely on.
    doc->Stroke(art, 4).Tag(art, tag);
    return art;
  }
  std::string Error(const json& payload) {
    const json reply = host.ScriptReply("createGraphicStyle", payload);
    // A reply without an "error" key gives the empty string, so comparing with "" means that the
    // request succeeded.
    return reply.value("error", "");
  }

  // Must stay above the builder: members are destroyed in reverse order, so the document builder
  // goes before the host whose application it was made from.
  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
};

const json kRedFill = {{"paintFields", json::array({{{"mode", "add"}, {"isFill", true},
                                                     {"color", {{"colorSpace", "RGB"}, {"channel_1", 255}}}}})}};

TEST_F(CreateGraphicStyleRoad, FromTaggedArtOrFromARequestOnEveryRoad) {
  Stroked("src");
  json reply = host.PanelReply("createGraphicStyle", {{"styleName", "Outline"}, {"tagSearch", "src"}, {"uid", "1"}});
  EXPECT_EQ(reply, (json{{"eventType", "createGraphicStyle"}, {"tagSearch", "src"}, {"uid", "1"}}));
  ASSERT_NE(Named("Outline"), nullptr);
  EXPECT_EQ(Named("Outline")->style->paintFields.size(), 2u);

  host.Batch(json::array({{{"eventType", "com.zavik.event.createGraphicStyle"},
                           {"data", {{"styleName", "Red"}, {"newStyle", kRedFill}}}}}));
  ASSERT_NE(Named("Red"), nullptr);
  // A reference into the style as it is now; it is used up before the requests below change that
  // style.
  const auto& fields = Named("Red")->style->paintFields;
  ASSERT_EQ(fields.size(), 1u) << "a new name replaces the rectangle's paint";
  // The payload counts channels to 255 and the model to 1, so 255 is stored as 1.0.
  EXPECT_DOUBLE_EQ(fields[0].fill.color.values[0], 1.0);

  // The name exists: the art's style is merged into it unless "replace".
  ASSERT_EQ(Error({{"styleName", "Red"}, {"tagSearch", "src"}}), "");
  // The one red fill and the two fields of the art add up to three.
  EXPECT_EQ(Named("Red")->style->paintFields.size(), 3u);
  ASSERT_EQ(Error({{"styleName", "Red"}, {"tagSearch", "src"}, {"replace", true}}), "");
  // With "replace" the old three fields go and the art's two remain.
  EXPECT_EQ(Named("Red")->style->paintFields.size(), 2u);
  ASSERT_EQ(Error({{"styleName", "red"}, {"tagSearch", "src"}}), "") << "another name: case counts";
  // Outline, Red and red: merging and replacing added no entry to the list.
  EXPECT_EQ(doc->Doc().styles.size(), 3u);
}

TEST_F(CreateGraphicStyleRoad, ANamedStyleSurvivesSaveAndReopen) {
  // A red fill, a blue dashed stroke and an effect, so that both kinds of paint field and the
  // effect list pass through the file.
  const json style = {
      {"paintFields", json::array({{{"mode", "add"}, {"isFill", true}, {"color", {{"colorSpace", "RGB"}, {"channel_1", 255}}}},
                                   {{"mode", "add"}, {"isFill", false}, {"color", {{"colorSpace", "RGB"}, {"channel_3", 255}}},
                                    {"pFieldStroke", {{"width", 3}, {"dashVector", {6, 3}}}}}})},
      {"postEffects", json::array({{{"name", "Adobe Drop Shadow"}}})}};
  ASSERT_EQ(Error({{"styleName", "Shadowed"}, {"newStyle", style}}), "");
  const std::string file = (std::filesystem::path(::testing::TempDir()) / "named-style.ai").string();
  std::string reason;
  ASSERT_TRUE(hostapp::WriteNativeDocument(doc->Doc(), file, reason)) << reason;
  const auto reopened = hostapp::ReadNativeDocument(file, reason);
  ASSERT_NE(reopened, nullptr) << reason;
  ASSERT_EQ(reopened->styles.size(), 1u);
  EXPECT_EQ(reopened->styles[0]->name, "Shadowed");
  const hostapp::ArtStyle& read = *reopened->styles[0]->style;
  // The reopened style is compared with the one still in memory rather than with the payload, so
  // this test covers the file and not the reading of the request.
  const hostapp::ArtStyle& kept = *Named("Shadowed")->style;
  // The loop indexes both lists by the length of one, so differing lengths have to stop the test
  // here.
  ASSERT_EQ(read.paintFields.size(), kept.paintFields.size());
  for (size_t i = 0; i < read.paintFields.size(); ++i) {
    EXPECT_EQ(read.paintFields[i].IsFill(), kept.paintFields[i].IsFill()) << i;
    EXPECT_EQ(read.paintFields[i].fill.color, kept.paintFields[i].fill.color) << i;
    EXPECT_EQ(read.paintFields[i].stroke.color, kept.paintFields[i].stroke.color) << i;
    EXPECT_EQ(read.paintFields[i].stroke.width, kept.paintFields[i].stroke.width) << i;
    EXPECT_EQ(read.paintFields[i].stroke.dash, kept.paintFields[i].stroke.dash) << i;
  }
  ASSERT_EQ(read.postEffects.size(), 1u);
  EXPECT_EQ(read.postEffects[0].name, "Adobe Drop Shadow");
}

TEST_F(CreateGraphicStyleRoad, ErrorsAndTheRollBackOfANewName) {
  EXPECT_EQ(Error(json::object()), "No style name");
  EXPECT_EQ(Error({{"styleName", ""}}), "No style name");
  // A tag that matches no art counts as no definition when the request has no "newStyle" either.
  EXPECT_EQ(Error({{"styleName", "New"}, {"tagSearch", "nothing"}}), "No definition of a new style");

  host.App().FaultInjection().Fail(kAIShapeConstructionSuite, "NewRect");
  EXPECT_EQ(Error({{"styleName", "New"}, {"newStyle", kRedFill}}), "Can't create temp art");
  EXPECT_EQ(Named("New"), nullptr) << "the name this call registered is removed again";
  // A fault stays in force until it is cleared, so each case clears its own before the next one is
  // set, or the wrong stage would fail.
  host.App().FaultInjection().Clear();

  // A request the rectangle cannot take leaves no named style behind.
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "SetArtStyle");
  EXPECT_EQ(Error({{"styleName", "New"}, {"newStyle", kRedFill}}), "Can't change a named style");
  EXPECT_EQ(Named("New"), nullptr);
  host.App().FaultInjection().Clear();

  Stroked("src");
  ASSERT_EQ(Error({{"styleName", "Kept"}, {"tagSearch", "src"}}), "");
  // Taken before the failing requests; the later checks compare the style with this value to show
  // that nothing was changed.
  const hostapp::StyleRef before = Named("Kept")->style;
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "SetArtStyle");
  EXPECT_EQ(Error({{"styleName", "Kept"}, {"newStyle", kRedFill}}), "Can't change a named style");
  host.App().FaultInjection().Clear();
  ASSERT_NE(Named("Kept"), nullptr) << "an existing named style is never removed";
  EXPECT_EQ(Named("Kept")->style, before) << "and stays as it was";

  // "Other" is a fresh name, so these cases take the path of a new style and not the merge into an
  // existing one.
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "GetArtStyle");
  EXPECT_EQ(Error({{"styleName", "Other"}, {"tagSearch", "src"}}), "Can't get artwork style");
  host.App().FaultInjection().Clear();
  // The one fault serves both requests: tagged art and a "newStyle" fail alike when the name can't
  // be registered.
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "AddNamedStyle");
  EXPECT_EQ(Error({{"styleName", "Other"}, {"tagSearch", "src"}}), "Can't create named style");
  EXPECT_EQ(Error({{"styleName", "Other"}, {"newStyle", kRedFill}}), "Can't create named style");
  host.App().FaultInjection().Clear();
  // Replacing an existing style depends on this call, while the request without "replace" further
  // down fails at the merge.
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "RedefineNamedStyle");
  EXPECT_EQ(Error({{"styleName", "Kept"}, {"tagSearch", "src"}, {"replace", true}}), "Can't change a named style");
  host.App().FaultInjection().Clear();
  host.App().FaultInjection().Fail(kAIArtStyleParserSuite, "MergeStyleIntoParser");
  EXPECT_EQ(Error({{"styleName", "Kept"}, {"tagSearch", "src"}}), "Can't merge styles");
  host.App().FaultInjection().Clear();
  EXPECT_EQ(Named("Kept")->style, before) << "a failed merge changes no style";
  // The count is taken after a merge that failed midway, which is where a parser could be left
  // over.
  EXPECT_EQ(host.App().Parsers().parsers.LiveCount(), 0u) << "and its parser is disposed";
  host.App().FaultInjection().Fail(kAIArtStyleSuite, "CreateArtStyleFromPathStyle");
  EXPECT_EQ(Error({{"styleName", "Other"}, {"newStyle", kRedFill}}), "Can't create a new style");
  host.App().FaultInjection().Clear();

  // A style name that is no string is refused as a payload error and not treated as a missing
  // name.
  const json bad = host.ScriptReply("createGraphicStyle", {{"styleName", 5}});
  EXPECT_TRUE(bad.value("error", "").starts_with("Invalid payload")) << bad;
}

}  // namespace
}  // namespace paint_test
