// The style commands through the panel, script and batch roads, checked
// against the host's document.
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

// Runs the reduction to the basic appearance by panel, script and batch on arts with more paint
// than it keeps, then reads the styles from the host's document. Each road gets an art with its
// own tag, so one road's result cannot hide another's failure. Bad requests must come back as JSON
// errors rather than break the road.
class StyleRoad : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<DocumentBuilder>(host.App()); }
  const hostapp::ArtStyle& StyleOf(AIArtHandle art) { return *doc->Model(art).style; }
  // A tagged rectangle with two fills, a stroke and a post effect.
  AIArtHandle Layered(const std::string& tag) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, tag);
    doc->Stroke(art, 2).Tag(art, tag);
    hostapp::ArtStyle style = *doc->Model(art).style;
    // The order becomes fill, stroke, second fill. The copy is recoloured blue and sits last, so
    // the reduction has a surplus field to drop.
    style.paintFields.push_back(style.paintFields[0]);
    style.paintFields.back().fill.color = {hostapp::ColorKind::Three, {0, 0, 1}};
    style.postEffects.push_back({"Adobe Drop Shadow", true, nullptr});
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }

  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;
};

TEST_F(StyleRoad, ReduceToBasicAppearanceKeepsTheFirstFillAndStrokeOnEveryRoad) {
  AIArtHandle a = Layered("a");
  AIArtHandle b = Layered("b");
  AIArtHandle c = Layered("c");
  json reply = host.PanelReply("reduceToBasicAppearance", {{"tagSearch", "a"}, {"uid", "7"}});
  // Without an error the reply holds just the event type, the search and the uid.
  EXPECT_EQ(reply, (json{{"eventType", "reduceToBasicAppearance"}, {"tagSearch", "a"}, {"uid", "7"}}));
  reply = host.ScriptReply("reduceToBasicAppearance", {{"tagSearch", "b"}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  host.Batch(json::array({{{"eventType", "com.zavik.event.reduceToBasicAppearance"}, {"data", {{"tagSearch", "c"}}}}}));
  for (AIArtHandle art : {a, b, c}) {
    const hostapp::ArtStyle& style = StyleOf(art);
    // Three fields went in; two must remain, with the fill before the stroke.
    ASSERT_EQ(style.paintFields.size(), 2u) << doc->NameOf(art);
    EXPECT_TRUE(style.paintFields[0].IsFill());
    EXPECT_TRUE(style.paintFields[1].IsStroke());
    EXPECT_TRUE(style.postEffects.empty());
  }
}

TEST_F(StyleRoad, ReduceToBasicAppearanceErrors) {
  Layered("a");
  EXPECT_EQ(host.ScriptReply("reduceToBasicAppearance", {{"tagSearch", "zzz"}})["error"], "No artwork found");
  // A request without any payload counts as one that finds nothing, not as an invalid one.
  EXPECT_EQ(host.ScriptReply("reduceToBasicAppearance")["error"], "No artwork found");
  // A search of the wrong type is an invalid payload, and the reply still names its event.
  const json bad = host.ScriptReply("reduceToBasicAppearance", {{"tagSearch", 3}});
  EXPECT_EQ(bad["eventType"], "reduceToBasicAppearance");
  EXPECT_TRUE(bad["error"].get<std::string>().starts_with("Invalid payload")) << bad;
  // ScriptText passes the raw text on, so this reaches the road as text that does not parse; the
  // answer must still be valid JSON.
  const json text = json::parse(host.ScriptText("reduceToBasicAppearance", "{not json"));
  EXPECT_TRUE(text["error"].get<std::string>().starts_with("Invalid payload")) << text;
}

}  // namespace
}  // namespace paint_test
