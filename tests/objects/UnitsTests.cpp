// Payload lengths in named units as document coordinates.
#include <gtest/gtest.h>

#include "KitSuites.h"
#include "common/Units.h"
#include "core/Suites.h"
#include "model/Document.h"

// Checks how a length in a named unit becomes document points. The first test needs no document: a
// name gives a ruler code, and the code gives a number of points. The others open a new document
// and call ConvertUnitsToPoints, which also takes the document's scale and, for "current", its
// ruler unit into account. They change the scale or the ruler, or make a host call fail, and
// compare the result with plain arithmetic.
TEST(UnitNames, ExactNamesAndRulerFactors) {
  const struct {
    const char* name;
    int code;
  } names[] = {{"inches", 1}, {"in", 1},     {"centimeters", 2}, {"cm", 2},    {"points", 3}, {"pt", 3}, {"picas", 4},
               {"pc", 4},     {"p", 4},      {"millimeters", 5}, {"mm", 5},    {"pixels", 6}, {"px", 6}, {"meters", 9},
               {"m", 9},      {"yards", 10}, {"yd", 10},         {"feet", 11}, {"ft", 11}};
  for (const auto& n : names) EXPECT_EQ(RulerUnitOfName(n.name), n.code) << n.name;
  for (const char* unknown : {"", "Inches", "IN", "current", "Current", "feetInches", "q"}) {
    EXPECT_FALSE(RulerUnitOfName(unknown)) << unknown;
  }
  // The ruler code is the index: code 4, picas, gives 12 and code 9, meters, gives 72000 / 25.4,
  // about 2834.65. Codes outside 0 to 11 give 1, so such a length passes through as points.
  const double factors[] = {1, 72, 72 / 2.54, 1, 12, 72 / 25.4, 1, 1, 864, 72000 / 25.4, 2592, 864};
  for (int code = 0; code < 12; ++code) EXPECT_DOUBLE_EQ(PointsPerRulerUnit(code), factors[code]) << code;
  EXPECT_EQ(PointsPerRulerUnit(12), 1);
  EXPECT_EQ(PointsPerRulerUnit(-1), 1);
}

class UnitConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kit is a member and so is constructed before this check. A skip returns before a
    // document is made, and the test body does not run.
    if (sAIDocument == nullptr) GTEST_SKIP() << "needs the host's \"AI Document Suite\"";
    kit.App().Documents().New();
  }
  testing_support::KitSuites kit;
};

TEST_F(UnitConversion, NamedUnitsAtScaleOne) {
  EXPECT_EQ(ConvertUnitsToPoints(1, "in"), 72);
  // 210 * 72 / 25.4 is 595.27559, hence the tolerance on the rounded literal.
  EXPECT_NEAR(ConvertUnitsToPoints(210, "mm"), 595.2756, 1e-4);
  EXPECT_NEAR(ConvertUnitsToPoints(10, "mm"), 28.3465, 1e-4);
  EXPECT_EQ(ConvertUnitsToPoints(2, "yd"), 5184);
  EXPECT_EQ(ConvertUnitsToPoints(3, "p"), 36);
  // Unknown names, other letter case and the empty name count as points.
  EXPECT_EQ(ConvertUnitsToPoints(2, ""), 2);
  EXPECT_EQ(ConvertUnitsToPoints(2, "Inches"), 2);
  EXPECT_EQ(ConvertUnitsToPoints(1, "feetInches"), 1);
  EXPECT_EQ(GetDocumentScale(), 1);
}

TEST_F(UnitConversion, LargeCanvasDocumentsDivideByTheirScale) {
  kit.App().Documents().Current()->scale = 10;
  EXPECT_NEAR(ConvertUnitsToPoints(1, "in"), 7.2, 1e-12);
  // A length without a unit is divided as well: 2 / 10 is 0.2.
  EXPECT_EQ(ConvertUnitsToPoints(2, ""), 0.2);
  EXPECT_EQ(GetDocumentScale(), 10);
  kit.App().Documents().Current()->scale = 0;
  // The unit factor is dropped too: the result is 1, not 72.
  EXPECT_EQ(ConvertUnitsToPoints(1, "in"), 1);  // a scale of 0 leaves the value alone
  EXPECT_EQ(GetDocumentScale(), 1);
}

TEST_F(UnitConversion, CurrentFollowsTheRulerUnit) {
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(kCentimetersUnits), kNoErr);
  EXPECT_NEAR(ConvertUnitsToPoints(2.54, "current"), 72, 1e-9);
  EXPECT_EQ(ConvertUnitsToPoints(2.54, "Current"), 2.54);
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(kQUnits), kNoErr);
  EXPECT_EQ(ConvertUnitsToPoints(5, "current"), 5);
  // As a ruler setting, feet and inches count in feet, 12 * 72 = 864 points, although the name
  // "feetInches" is unknown in a payload.
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(kFeetInchesUnits), kNoErr);
  EXPECT_EQ(ConvertUnitsToPoints(1, "current"), 864);
}

TEST_F(UnitConversion, UnreadableScaleLeavesTheValueAlone) {
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentScale");
  EXPECT_EQ(ConvertUnitsToPoints(1, "in"), 1);
  EXPECT_EQ(GetDocumentScale(), 1);
  // The scale must be readable again here, so that the unchanged 3 comes from the unreadable ruler
  // unit alone.
  kit.App().FaultInjection().Clear();
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentRulerUnits");
  EXPECT_EQ(ConvertUnitsToPoints(3, "current"), 3);
}
