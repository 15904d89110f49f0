// "getObjectAttributes": what an art or a layer's group carries, as JSON.
#include "ObjectRoad.h"
#include "model/Dictionary.h"

namespace objects_test {
namespace {

// Sends "getObjectAttributes" through the panel road and compares the JSON that comes back. The
// target is either art found by its tag or a layer picked by number or name. Tests build the art
// first, some of it by writing straight into the host model, so the reply shows how model state
// maps to JSON keys.
class Attributes : public ObjectRoad {
 protected:
  json Get(const json& payload) { return Panel("getObjectAttributes", payload); }
};

// A new path's one fill gives the paint attributes; a group has no paint
// fields, so it reports none.
TEST_F(Attributes, PlainPathGroupAndDefaultNames) {
  Rect(doc->FirstLayer(), {0, 10, 10, 0}, "box", "box");
  EXPECT_EQ(Get({{"tagSearch", "box"}, {"uid", "u"}}), json::parse(R"({
    "eventType":"getObjectAttributes","tagSearch":"box","uid":"u",
    "objectAttributes":{"visible":true,"locked":false,"selected":false,"clipping":false,"wrapped":false,
                        "name":"box","layer":"Layer 1","closed":true,"guides":false,
                        "overprintFill":false,"overprintStroke":true,"evenOdd":false,"strokeAlign":"Center"}})"));

  AIArtHandle group = doc->AddGroup(doc->FirstLayer());
  // One group carries the three states at once, so the reply must show each of them switched from
  // its usual value. It has no name, hence no "name" key below.
  doc->Tag(group, "g").Select(group).Lock(group).Hide(group);
  const json attributes = Get({{"tagSearch", "g"}})["objectAttributes"];
  EXPECT_EQ(attributes, json::parse(R"({"visible":false,"locked":true,"selected":true,"clipping":false,
                                        "wrapped":false,"layer":"Layer 1"})"));
}

TEST_F(Attributes, WrapNoteAndDictionaryEntries) {
  AIArtHandle art = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "", "w");
  // These fields are set directly on the model, bypassing the commands, so the test depends on the
  // reading side alone.
  hostapp::Art& model = doc->Model(art);
  model.attributes |= kArtIsTextWrap;
  model.textWrap = {4.5, true};
  model.note = "memo";
  model.dictionary = std::make_unique<hostapp::Dictionary>();
  // Rotation is stored as text in radians; the reply gives 0.5 as 28.6479 degrees.
  model.dictionary->entries["BBAccumRotation"] = std::string("0.500000");
  // The image map is stored as a number, and 2 is reported as "Polygon".
  model.dictionary->entries["AdobeImageMap"] = int32_t{2};
  model.dictionary->entries["AdobeURL"] = std::string("https://example.test/");
  const json attributes = Get({{"tagSearch", "w"}})["objectAttributes"];
  EXPECT_EQ(attributes["wrapped"], true);
  EXPECT_EQ(attributes["wrapOffset"], 4.5);
  EXPECT_EQ(attributes["wrapInside"], true);
  EXPECT_EQ(attributes["note"], "memo");
  EXPECT_EQ(attributes["imageMap"], "Polygon");
  EXPECT_EQ(attributes["url"], "https://example.test/");
  EXPECT_NEAR(attributes["rotation"].get<double>(), 28.6479, 1e-4);
  // The path was made with an empty name, which leaves the key out instead of writing an empty
  // string.
  EXPECT_FALSE(attributes.contains("name"));
}

TEST_F(Attributes, LayerGroupsAndErrors) {
  doc->AddLayer("Second");
  // With a layer given, the tag is only echoed: no art carries "anything", yet the reply is no
  // error.
  const json layer = Get({{"layerNumber", 2}, {"tagSearch", "anything"}});
  EXPECT_EQ(layer["tagSearch"], "anything");
  EXPECT_EQ(layer["objectAttributes"]["layer"], "Second");
  EXPECT_EQ(Get({{"layerName", "Second"}})["objectAttributes"]["layer"], "Second");
  EXPECT_EQ(Get({{"tagSearch", "none"}})["error"], "No artwork found");
  EXPECT_EQ(Get(json::object())["error"], "No artwork found");
  EXPECT_EQ(Get({{"layerName", "Nope"}})["error"], "Layer not found or empty");
  EXPECT_EQ(Get({{"layerNumber", 9}})["error"], "Layer not found or empty");
}

}  // namespace
}  // namespace objects_test
