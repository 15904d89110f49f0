// Artboard ranges through the host's suite, the art an export item shows,
// and the template commands that measure it.
#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "TemplatePart.h"
#include "core/PayloadReaders.h"
#include "export/ArtboardRanges.h"
#include "export/ExportArt.h"

namespace {

using nlohmann::json;

// Three artboards side by side, a square on each of the first two, one
// across nothing, and a group on the first.
class ExportArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rectangles run left, top, right, bottom with y growing upwards: this artboard is 612 wide
    // and 792 high.
    doc.AddArtboard("Second", {700, 792, 1312, 0});
    doc.AddArtboard("Third", {1400, 792, 2012, 0});
    a = doc.AddRect(doc.FirstLayer(), {10, 110, 110, 10}, "a");
    b = doc.AddRect(doc.FirstLayer(), {710, 60, 760, 10}, "b");
    // Starts at x 3000, beyond the third artboard's right edge at 2012, so no range can reach it.
    far = doc.AddRect(doc.FirstLayer(), {3000, 60, 3050, 10}, "far");
    group = doc.AddGroup(doc.FirstLayer(), "group");
    inner = doc.AddRect(group, {20, 220, 60, 200}, "inner");
  }
  std::vector<std::string> Names(const ArtList& art) const { return doc.NamesOf(art); }
  static json Part(const json& command, const json& item = json::object()) { return TemplatePart(command, item); }

  testing_support::KitSuites kit;
  // Must stay declared after kit, since members are initialized in order and the builder takes
  // kit's application.
  testing_support::DocumentBuilder doc{kit.App()};
  AIArtHandle a = nullptr, b = nullptr, far = nullptr, group = nullptr, inner = nullptr;
};

TEST_F(ExportArtTest, RangesGiveTheArtboardsThatExist) {
  std::vector<int32_t> indices;
  std::vector<std::string> names;
  // Range numbers count from 1 and indices from 0. The result follows document order, so "3,1"
  // gives 0 and 2, with the names in step.
  ASSERT_TRUE(ParseArtboardRange("3,1", indices, names));
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(names, (std::vector<std::string>{"Artboard 1", "Third"}));
  indices.clear();
  names.clear();
  ASSERT_TRUE(ParseArtboardRange("2, 9", indices, names));  // 9 is valid syntax naming no artboard
  EXPECT_EQ(indices, (std::vector<int32_t>{1}));
  // A range that names no existing artboard fails just like a malformed one; "4-" begins past the
  // third.
  for (const char* range : {"9", "x", "", "4-"}) {
    std::vector<int32_t> none;
    std::vector<std::string> noNames;
    EXPECT_FALSE(ParseArtboardRange(range, none, noNames)) << range;
    EXPECT_TRUE(none.empty());
  }
  EXPECT_EQ(DocumentArtboardCount(), 3);
}

TEST_F(ExportArtTest, ArtOnARangeOverlapsOneOfItsArtboards) {
  // The group stands for its contents, so inner isn't listed beside it.
  EXPECT_EQ(Names(OrderByDocumentStacking(ArtInArtboardRange("1"), false)), (std::vector<std::string>{"a", "group"}));
  EXPECT_EQ(Names(ArtInArtboardRange("2")), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(ArtInArtboardRange("3").empty());
  EXPECT_TRUE(ArtInArtboardRange("9").empty());
  // An open range runs to the last artboard: a, b and group count, far doesn't.
  EXPECT_EQ(ArtInArtboardRange("1-").size(), 3u);
}

TEST_F(ExportArtTest, CollectsByRangeThenSearchThenSelectionElseAll) {
  // Tags and selection pick different art, so each result below shows which source decided.
  doc.Tag(b, "pick").Tag(inner, "pick");
  doc.Select(a).Select(group).Select(inner);
  EXPECT_EQ(Names(CollectExportArt({{"artboardRange", "1"}, {"tagSearch", "pick"}})),
            (std::vector<std::string>{"a", "group"}));
  // An empty range counts as none, so the search decides, and inner comes without its group.
  EXPECT_EQ(Names(CollectExportArt({{"artboardRange", ""}, {"tagSearch", "pick"}})),
            (std::vector<std::string>{"b", "inner"}));
  // Inner is selected too, but is left out because its group already brings it.
  EXPECT_EQ(Names(CollectExportArt({{"exportSelected", true}})), (std::vector<std::string>{"a", "group"}));
  EXPECT_EQ(Names(CollectExportArt(json::object())), (std::vector<std::string>{"a", "b", "far", "group"}));
  // A member of the wrong type throws rather than letting the next source decide.
  EXPECT_THROW(CollectExportArt({{"exportSelected", "yes"}}), PayloadError);
  EXPECT_THROW(CollectExportArt({{"artboardRange", 1}}), PayloadError);
}

TEST_F(ExportArtTest, FullySelectedArtNeedsEverythingInsideSelected) {
  doc.Select(group).Select(b);
  EXPECT_EQ(Names(GetFullySelectedArt(false)), (std::vector<std::string>{"b"}));  // inner is not selected
  doc.Select(inner);
  // Unlike the export of a selection, this lists both the group and the art inside it.
  EXPECT_EQ(Names(GetFullySelectedArt(false)), (std::vector<std::string>{"b", "group", "inner"}));
  EXPECT_TRUE(GetFullySelectedArt(true).size() >= 3u);
}

TEST_F(ExportArtTest, ArtSizesMeasureTheItemsArt) {
  // A stroke of 10 adds 5 on each side, so a measures 100 by default and 110 with visible bounds.
  doc.Stroke(a, 10);
  EXPECT_EQ(Part({{"command", "art_width"}}, {{"artboardRange", "2"}}), "50");
  EXPECT_EQ(Part({{"command", "art_width"}}, {{"artboardRange", "1"}}), "100");
  EXPECT_EQ(Part({{"command", "art_width"}, {"bounds", "visible"}}, {{"artboardRange", "1"}}), "110");
  // Art on the first artboard reaches from y 10 (a) to y 220 (inner): 210 points, divided by 72,
  // is 2.92 inches.
  EXPECT_EQ(Part({{"command", "art_height"}, {"unit", "in"}, {"decimalPlaces", 2}}, {{"artboardRange", "1"}}),
            "2.92");
  // A unit or decimalPlaces of the wrong type falls back to the default, whereas the number 300
  // below throws.
  EXPECT_EQ(Part({{"command", "art_height"}, {"unit", 5}, {"decimalPlaces", "x"}}, {{"artboardRange", "2"}}), "50");
  const json none = {{"command", "art_width"}, {"bounds", "visible"}};
  // With no art to measure, the command comes back unchanged instead of becoming a number.
  EXPECT_EQ(Part(none, {{"artboardRange", "3"}}), none);
  EXPECT_THROW(Part({{"command", "art_width"}, {"decimalPlaces", 300}}), PayloadError);
}

}  // namespace
