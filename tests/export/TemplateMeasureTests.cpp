// Template commands that read the current document: sizes, resolution,
// ruler unit and colour model, through the suites of the stand-in host.
#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "TemplatePart.h"
#include "core/PayloadReaders.h"

namespace {

using nlohmann::json;

// Expands templates of a single command against a small document and compares the text that comes
// out. A command that has no answer is returned unchanged as its JSON object, while a malformed
// option throws. The document is built on the kit's application, so kit has to be declared before
// doc.
class TemplateMeasureTest : public ::testing::Test {
 protected:
  static json Part(const json& command, const json& item = json::object()) { return TemplatePart(command, item); }

  testing_support::KitSuites kit;
  testing_support::DocumentBuilder doc{kit.App()};
};

TEST_F(TemplateMeasureTest, ArtboardSizesInNamedUnits) {
  doc.AddArtboard("Wide", {0, 100, 1000, 0});
  const json first = {{"artboardNumber", 0}};
  const json second = {{"artboardNumber", 1}};
  // The first artboard is 612 points wide: 612 / 72 * 25.4 is 215.9, shown with two decimals for
  // millimetres, whereas points show none.
  EXPECT_EQ(Part({{"command", "artboard_width"}, {"unit", "mm"}}, first), "215.90");
  EXPECT_EQ(Part({{"command", "artboard_height"}}, first), "792");
  EXPECT_EQ(Part({{"command", "artboard_width"}, {"unit", "in"}, {"decimalPlaces", 1}}, second), "13.9");
  EXPECT_EQ(Part({{"command", "artboard_height"}, {"decimalPlaces", 2}}, second), "100.00");
  const json absent = {{"command", "artboard_width"}};
  // No artboard number, or one past the last artboard, leaves the command as it is.
  EXPECT_EQ(Part(absent), absent);
  EXPECT_EQ(Part(absent, {{"artboardNumber", 5}}), absent);
  EXPECT_THROW(Part({{"command", "artboard_width"}, {"decimalPlaces", 256}}, first), PayloadError);
  EXPECT_THROW(Part({{"command", "artboard_width"}, {"unit", 3}}, first), PayloadError);
}

TEST_F(TemplateMeasureTest, ResolutionPerUnit) {
  EXPECT_EQ(Part({{"command", "resolution"}}, {{"resolution", 300}}), "300");
  // 300 per inch divided by 2.54 is 118.11.
  EXPECT_EQ(Part({{"command", "resolution"}, {"unit", "cm"}, {"decimalPlaces", 2}}, {{"resolution", 300}}), "118.11");
  // Zero counts as not set and gives 72, like a missing resolution.
  EXPECT_EQ(Part({{"command", "resolution"}}, {{"resolution", 0}}), "72");
  EXPECT_EQ(Part({{"command", "resolution"}}), "72");
  // A pixel unit is one point, so 144 / 72 is 2.
  EXPECT_EQ(Part({{"command", "resolution"}, {"unit", "px"}}, {{"resolution", 144}}), "2");
}

TEST_F(TemplateMeasureTest, RulerUnitAndColourModelTakeCasing) {
  doc.SetRulerUnits(5).SetColorModel(2);
  EXPECT_EQ(Part({{"command", "ruler_unit"}, {"casing", "upper"}}), "MILLIMETERS");
  EXPECT_EQ(Part({{"command", "color_space"}, {"casing", "lower"}}), "cmyk");
  // Ruler unit 7 has no name, so the command itself comes back.
  doc.SetRulerUnits(7).SetColorModel(0);
  const json noName = {{"command", "ruler_unit"}};
  EXPECT_EQ(Part(noName), noName);
  EXPECT_EQ(Part({{"command", "color_space"}}), "RGB");
}

}  // namespace
