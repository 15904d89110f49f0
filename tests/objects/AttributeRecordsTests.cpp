// Layer options and object attributes as payloads give them.
#include <gtest/gtest.h>

#include <numbers>

#include "core/PayloadReaders.h"
#include "objects/LayerOptions.h"
#include "objects/ObjectAttributes.h"

// Reads layer options and object attributes from JSON and checks which fields end up set.
// Incomplete or out-of-range values leave a field unset, while most values of the wrong type throw
// PayloadError. Object attributes are also written back to JSON, with rotation in degrees outside
// and radians inside, and their stored rotation text is formatted and parsed separately.
TEST(LayerOptions, ReadsEachKeyAndIgnoresIncompleteColoursAndPercents) {
  const LayerOptions all = ReadLayerOptions(json::parse(
      R"({"newName":"Top","color":{"red":255,"green":0,"blue":128},"locked":true,"visible":false,
          "template":false,"print":true,"preview":false,"dimmedPercent":-1})"));
  EXPECT_EQ(all.newName, "Top");
  ASSERT_TRUE(all.color);
  EXPECT_EQ(all.color->blue, 128);
  EXPECT_EQ(all.locked, true);
  // The payload says "visible" but the record keeps the opposite, so false becomes hidden = true.
  EXPECT_EQ(all.hidden, true);
  EXPECT_EQ(all.isTemplate, false);
  EXPECT_EQ(all.print, true);
  EXPECT_EQ(all.preview, false);
  EXPECT_EQ(all.dimmedPercent, -1);

  // The colour lacks "blue" and 101 is one past the top of the range, so both fields stay unset
  // without an error.
  const LayerOptions partial = ReadLayerOptions(json::parse(R"({"color":{"red":1,"green":2},"dimmedPercent":101})"));
  EXPECT_FALSE(partial.color);
  EXPECT_FALSE(partial.dimmedPercent);
  EXPECT_EQ(ReadLayerOptions(json::parse(R"({"dimmedPercent":100})")).dimmedPercent, 100);
  // -1 was accepted above and -2 is dropped, which puts the lower edge of the range at -1.
  EXPECT_FALSE(ReadLayerOptions(json::parse(R"({"dimmedPercent":-2})")).dimmedPercent);

  for (const char* wrong :
       {R"({"locked":"yes"})", R"({"color":[1,2,3]})", R"({"color":{"red":"1","green":2,"blue":3}})"}) {
    EXPECT_THROW(ReadLayerOptions(json::parse(wrong)), PayloadError) << wrong;
  }
}

TEST(LayerOptions, ChannelsAreClampedBeforeWidening) {
  EXPECT_EQ(LayerChannel16(0), 0);
  // Widening multiplies by 257, so that 255 lands exactly on 65535.
  EXPECT_EQ(LayerChannel16(1), 257);
  EXPECT_EQ(LayerChannel16(255), 65535);
  // Without the clamp 256 * 257 = 65792 would not fit 16 bits and would wrap round to 256.
  EXPECT_EQ(LayerChannel16(256), 65535);
  EXPECT_EQ(LayerChannel16(100000), 65535);
  EXPECT_EQ(LayerChannel16(-5), 0);
}

TEST(ObjectAttributesJson, RoundTripOfEveryKey) {
  const json given = json::parse(
      R"({"visible":false,"locked":true,"selected":false,"clipping":true,"wrapped":true,"wrapInside":false,
          "closed":true,"guides":false,"name":"n","layer":"L","note":"memo","imageMap":"Polygon",
          "url":"https://example.test/","wrapOffset":4.5,"rotation":90})");
  const ObjectAttributes read = ReadObjectAttributesJson(given);
  EXPECT_EQ(read.hidden, true);
  EXPECT_NEAR(*read.rotation, std::numbers::pi / 2, 1e-15);
  EXPECT_FALSE(read.pixelAligned);
  // Comparing with the whole input shows that hidden turns back into "visible", and radians into
  // exactly 90 degrees.
  EXPECT_EQ(ObjectAttributesToJson(read), given);

  // "rotation" of another type is ignored; other keys of another type fail.
  EXPECT_FALSE(ReadObjectAttributesJson(json::parse(R"({"rotation":"90"})")).rotation);
  EXPECT_THROW(ReadObjectAttributesJson(json::parse(R"({"visible":"no"})")), PayloadError);
  // Only set fields are written; "pixelAligned" is carried.
  ObjectAttributes some;
  some.hidden = true;
  some.pixelAligned = false;
  EXPECT_EQ(ObjectAttributesToJson(some), json::parse(R"({"visible":false,"pixelAligned":false})"));
  EXPECT_EQ(ObjectAttributesToJson(ObjectAttributes{}), json::object());
}

TEST(ObjectAttributesJson, StoredRotationText) {
  EXPECT_EQ(FormatAccumulatedRotation(0.5), "0.500000");
  EXPECT_EQ(FormatAccumulatedRotation(-std::numbers::pi), "-3.141593");
  EXPECT_EQ(ParseAccumulatedRotation("0.500000"), 0.5);
  // Leading spaces and text after the number are tolerated; text with no number at its start gives
  // no value.
  EXPECT_EQ(ParseAccumulatedRotation("  1.25rad"), 1.25);
  EXPECT_FALSE(ParseAccumulatedRotation(""));
  EXPECT_FALSE(ParseAccumulatedRotation("abc"));
  ObjectAttributes stored;
  stored.rotation = *ParseAccumulatedRotation("0.5");
  // The stored text is in radians: 0.5 * 180 / pi = 28.6479 degrees.
  EXPECT_NEAR(ObjectAttributesToJson(stored)["rotation"].get<double>(), 28.6479, 1e-4);
}
