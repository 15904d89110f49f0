// Units both ways, the ruler unit, formatting, margins and rectangles.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitSuites.h"
#include "common/Margins.h"
#include "common/Units.h"
#include "core/Suites.h"
#include "model/Document.h"

namespace {

// The conversions take no document argument: they ask the host for the scale and the ruler unit.
// Set therefore writes both straight into the new document, and a test can change them between two
// checks.
class Measurements : public ::testing::Test {
 protected:
  void SetUp() override { document = &kit.App().Documents().New(); }
  void Set(double scale, int16_t units) {
    document->scale = scale;
    document->rulerUnits = units;
  }
  testing_support::KitSuites kit;
  // Points to a document that lives in the kit's host, so it is valid as long as the kit is.
  hostapp::Document* document = nullptr;
};

TEST_F(Measurements, ConversionsBothWaysFollowTheScale) {
  // Scale 10 makes 1 inch 72 / 10 = 7.2 points, and 1 point 10 / 72 inch. A unit without a match
  // counts as scaled points on the way in (2 at scale 4 gives 0.5), but comes back unchanged on
  // the way out. "feetInches" counts as points on the way in and as feet of 864 points on the way
  // out.
  const struct {
    double scale;
    int16_t ruler;
    double value;
    const char* unit;
    double toPoints;
    double fromPoints;  // ConvertPointsToUnits(value, unit)
  } cases[] = {
      {1, 3, 1, "in", 72, 1.0 / 72},
      {10, 3, 1, "in", 7.2, 10.0 / 72},
      {10, 3, 72, "in", 7.2 * 72, 10},
      {4, 3, 2, "", 0.5, 2},
      {4, 3, 2, "furlongs", 0.5, 2},
      {1, 3, 1, "feetInches", 1, 1.0 / 864},
      {1, 3, 864, "feetInches", 864, 1},
      {2, 3, 1, "Inches", 0.5, 1},
      {2, 3, 1, "Current", 0.5, 2},  // only the second direction knows "Current"
      {1, 7, 5, "current", 5, 5},    // code 7 has no name: the input comes back
      {1, 5, 10, "current", 10 * 72 / 25.4, 10 * 25.4 / 72},
  };
  // The same value is fed to both directions, so this isn't a round trip: each result is checked
  // on its own.
  for (const auto& c : cases) {
    Set(c.scale, c.ruler);
    EXPECT_NEAR(ConvertUnitsToPoints(c.value, c.unit), c.toPoints, 1e-9) << c.unit << " at " << c.scale;
    EXPECT_NEAR(ConvertPointsToUnits(c.value, c.unit), c.fromPoints, 1e-9) << c.unit << " at " << c.scale;
  }
}

TEST_F(Measurements, UnreadableScaleAndRulerFallBack) {
  Set(1, kInchesUnits);
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentScale");
  EXPECT_EQ(ConvertUnitsToPoints(1, "in"), 1);
  EXPECT_EQ(ConvertPointsToUnits(72, "in"), 72);
  EXPECT_EQ(RulerValueToPoints(1, true), 72);
  EXPECT_EQ(GetDocumentScale(), 1);
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentRulerUnits");
  // Without a ruler unit the value comes back as it was: 2 stays 2, where inches would have made
  // it 144.
  EXPECT_EQ(RulerValueToPoints(2, true), 2);
  EXPECT_EQ(RulerUnitName(), "");
}

TEST_F(Measurements, RulerValuesAndNames) {
  Set(2, kMetersUnits);
  EXPECT_NEAR(RulerValueToPoints(1, true), 2834.6456692913384 / 2, 1e-9);
  // With false, neither the unit nor the scale is applied: 1 stays 1 although the ruler is in
  // meters and the scale is 2.
  EXPECT_EQ(RulerValueToPoints(1, false), 1);
  // The index is the ruler code. Codes 0 and 7 have no name and answer an empty text.
  const char* names[] = {"",           "inches", "centimeters", "points", "picas", "millimeters",
                         "pixels",     "",       "feetInches",  "meters", "yards", "feet"};
  for (int16_t code = 0; code < 12; ++code) {
    Set(1, code);
    EXPECT_EQ(RulerUnitName(), names[code]) << code;
  }
}

TEST_F(Measurements, FormattingUsesEachUnitsPlaces) {
  Set(1, kCentimetersUnits);
  // A decimals value of -1 asks for the unit's own places: 3 for centimeters, 2 for millimeters, 0
  // for pixels, 4 for units without an entry. "current" takes those of the ruler, here
  // centimeters.
  const struct {
    double value;
    const char* unit;
    int decimals;
    const char* text;
  } cases[] = {
      {1.23456, "cm", -1, "1.235"}, {1.23456, "cm", 0, "1"},     {5, "px", -1, "5"},
      {5, "unknown", -1, "5.0000"}, {5, "", -1, "5.0000"},       {2.5, "mm", -1, "2.50"},
      {1, "feetInches", -1, "1.0000"}, {1.5, "current", -1, "1.500"}, {1.5, "Current", 1, "1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMeasurement(c.value, c.unit, c.decimals), c.text) << c.unit;
  Set(1, kPointsUnits);
  // Takes points and converts them before formatting: 72 points are 1 inch, shown with the three
  // places of inches.
  EXPECT_EQ(FormatUnitValue(72, "in", -1), "1.000");
  EXPECT_EQ(FormatUnitValue(36, "pt", 1), "36.0");
}

TEST_F(Measurements, MarginsFromPayloads) {
  Set(1, kPointsUnits);
  using nlohmann::json;
  // The order is left, right, top, bottom, the same in every expected list below.
  const auto sides = [](const Margins& m) { return std::vector<double>{m.left, m.right, m.top, m.bottom}; };
  EXPECT_EQ(sides(ReadMargins(json{{"m", 9}}, "m")), (std::vector<double>{9, 9, 9, 9}));
  EXPECT_EQ(sides(ReadMargins(json{{"m", {{"left", 1}, {"top", 2}}}}, "m")), (std::vector<double>{1, 0, 2, 0}));
  // Neither a number nor an object under the key, or no such key at all: all four sides are 0 and
  // nothing is thrown.
  for (const json& other : {json{{"m", "9"}}, json{{"m", json::array({1})}}, json{{"m", nullptr}}, json{{"x", 9}},
                            json::array({9})}) {
    EXPECT_EQ(sides(ReadMargins(other, "m")), (std::vector<double>{0, 0, 0, 0})) << other;
  }
  Set(2, kInchesUnits);
  // Sides are ruler values: 1 inch at scale 2 is 72 / 2 = 36 points. A side that isn't a number
  // counts as 0 and doesn't spoil the others.
  EXPECT_EQ(sides(ReadMargins(json{{"m", {{"left", 1}, {"bottom", "x"}}}}, "m")), (std::vector<double>{36, 0, 0, 0}));
  EXPECT_EQ(sides(MarginsForResolution(72)), (std::vector<double>{3, 3, 3, 3}));
  // Each side is 216 divided by the resolution: 216 / 72 = 3 and 216 / 300 = 0.72. A resolution of
  // 0 gives no margins instead of a division by zero.
  EXPECT_NEAR(MarginsForResolution(300).top, 0.72, 1e-12);
  EXPECT_EQ(sides(MarginsForResolution(0)), (std::vector<double>{0, 0, 0, 0}));
}

TEST(Rectangles, ExpandScaleAndRound) {
  // Margins list left, right, top, bottom, but the rectangle lists left, top, right, bottom. The y
  // axis points up, so the top grows to 100 + 3 and the bottom sinks to 20 - 4.
  const AIRealRect grown = ExpandRect(Margins{1, 2, 3, 4}, AIRealRect{10, 100, 50, 20});
  EXPECT_EQ(grown.left, 9);
  EXPECT_EQ(grown.top, 103);
  EXPECT_EQ(grown.right, 52);
  EXPECT_EQ(grown.bottom, 16);
  AIRealRect rect{1, 2, 3, 4};
  ScaleRect(rect, 2);
  EXPECT_EQ(rect.left, 2);
  EXPECT_EQ(rect.bottom, 8);
  // Halves go up, not away from zero: -2.5 becomes -2, where std::round would give -3.
  const std::pair<double, double> rounds[] = {{0.5, 1}, {-0.5, 0}, {-1.5, -1}, {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {1.2, 1}};
  for (const auto& [x, r] : rounds) EXPECT_EQ(RoundHalfUp(x), r) << x;
}

}  // namespace
