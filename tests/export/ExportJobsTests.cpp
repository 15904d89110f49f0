// Jobs, formats, artboard ranges and artboard numbers on a document of
// three artboards, as the export command runs them.
#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/PayloadReaders.h"
#include "export/ExportJobs.h"

namespace {

using nlohmann::json;

// Payloads pass through three steps in order: reading the jobs, splitting them by format,
// expanding the artboards. The builder's document begins with "Artboard 1", and SetUp adds two
// more.
class ExportJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.AddArtboard("Second", {700, 792, 1312, 0});
    doc.AddArtboard("Third", {1400, 792, 2012, 0});
  }
  // The items of a payload after the format and artboard steps.
  ExportItems Items(const json& payload) {
    ExportItems jobs;
    ExportItems formats;
    ExportItems items;
    EXPECT_TRUE(ReadExportJobs(payload, jobs));
    // Expansion runs only if the split succeeded. Otherwise the list stays empty, so a test that
    // indexes the result relies on at least one item.
    if (SplitJobsByFormat(jobs, formats)) ExpandArtboardRanges(formats, items);
    return items;
  }
  // One member of every item.
  static json Column(const ExportItems& items, const char* key) {
    json column = json::array();
    // A missing member becomes null, which keeps one entry per item and lets the columns be
    // compared position by position.
    for (const json& item : items) column.push_back(item.contains(key) ? item[key] : json());
    return column;
  }

  testing_support::KitSuites kit;
  testing_support::DocumentBuilder doc{kit.App()};
};

TEST_F(ExportJobsTest, FormatsSplitAndArtboardsExpand) {
  // PNG makes one item per artboard and PDF a single multi-page item, while "gif" is dropped: 3 +
  // 1 = 4. Format names come out in lower case.
  const ExportItems items = Items({{"formats", {"PNG", "Pdf", "gif"}}});
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Column(items, "fileFormat"), json({"png", "png", "png", "pdf"}));
  EXPECT_EQ(Column(items, "artboardRange"), json({"1", "2", "3", "1-3"}));
  // Artboard numbers count from 0 here. The multi-page item carries the number and name of its
  // first artboard.
  EXPECT_EQ(Column(items, "artboardNumber"), json({0, 1, 2, 0}));
  EXPECT_EQ(Column(items, "artboardName"), json({"Artboard 1", "Second", "Third", "Artboard 1"}));
  EXPECT_EQ(Column(items, "defaultAppendArtboardNumbers"), json({true, true, true, false}));
  EXPECT_EQ(Column(items, "artboardsQuantity"), json({1, 1, 1, 3}));
  EXPECT_EQ(Column(items, "exportAsMultiPage"), json({false, false, false, true}));
  EXPECT_EQ(Column(items, "documentArtboardsQuantity"), json({3, 3, 3, 3}));
  EXPECT_FALSE(items[0].contains("formats"));
}

TEST_F(ExportJobsTest, JobsMergeOverThePayload) {
  ExportItems jobs;
  // Each job is laid over the payload's other members. The first inherits formats and suffix; the
  // second replaces the formats list as a whole. "jobs" itself is not carried over, and job
  // numbers count from 1.
  ASSERT_TRUE(ReadExportJobs({{"formats", {"jpg"}}, {"suffix", {"s"}},
                              {"jobs", {{{"artboardRange", "2"}}, {{"suffix", nullptr}, {"formats", {"svg"}}}}}},
                             jobs));
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], (json{{"formats", {"jpg"}}, {"suffix", {"s"}}, {"artboardRange", "2"}, {"jobNumber", 1}}));
  EXPECT_EQ(jobs[1], (json{{"formats", {"svg"}}, {"jobNumber", 2}})) << "null removes the member";

  // A payload without jobs, or with an empty list, is itself the one job.
  for (const json& payload : {json{{"a", 1}}, json{{"a", 1}, {"jobs", json::array()}}}) {
    jobs.clear();
    ASSERT_TRUE(ReadExportJobs(payload, jobs));
    EXPECT_EQ(jobs, ExportItems{json({{"a", 1}, {"jobNumber", 1}})});
  }
  jobs.clear();
  EXPECT_FALSE(ReadExportJobs({{"jobs", "x"}}, jobs));
  EXPECT_FALSE(ReadExportJobs({{"jobs", {3}}}, jobs)) << "a job that is no object";

  const ExportItems items = Items({{"jobs", {{{"formats", {"jpg"}}}, {{"formats", {"jpg"}}, {"artboardRange", "2"}}}}});
  // The first job expands to three artboards and the second names only one, hence 1, 1, 1, 2.
  EXPECT_EQ(Column(items, "jobNumber"), json({1, 1, 1, 2}));
  EXPECT_EQ(items.back()["artboardNumber"], 1);
  EXPECT_EQ(items.back()["defaultAppendArtboardNumbers"], false);
}

TEST_F(ExportJobsTest, RangesSelectionsAndWholeDocuments) {
  struct Case {
    json payload;
    json ranges;  // "artboardRange" of each item (null: none)
    json multiPage;
  };
  // The first two rows reverse the defaults of PDF and PNG. A range that names no artboard falls
  // back to all three, unless a selection is asked for. Selections and searches give one item with
  // neither member, written as a list holding one null. "document" outranks range, selection and
  // search together.
  const Case cases[] = {
      {{{"formats", {"pdf"}}, {"exportAsMultiPage", false}}, {"1", "2", "3"}, {false, false, false}},
      {{{"formats", {"png"}}, {"exportAsMultiPage", true}}, {"1-3"}, {true}},
      {{{"formats", {"png"}}, {"artboardRange", "9"}}, {"1", "2", "3"}, {false, false, false}},
      {{{"formats", {"png"}}, {"artboardRange", "9"}, {"exportSelected", true}}, {nullptr}, {nullptr}},
      {{{"formats", {"png"}}, {"tagSearch", "t"}}, {nullptr}, {nullptr}},
      {{{"formats", {"png"}}, {"artboardRange", "3,1"}}, {"1", "3"}, {false, false}},
      {{{"formats", {"png"}}, {"exportAsSingleArtboard", true}}, {"1-3"}, {true}},
      {{{"formats", {"png"}}, {"document", true}, {"artboardRange", "2"}, {"exportSelected", true}, {"tagSearch", "t"}},
       {"1-3"},
       {true}},
  };
  for (const Case& c : cases) {
    const ExportItems items = Items(c.payload);
    EXPECT_EQ(Column(items, "artboardRange"), c.ranges) << c.payload.dump();
    EXPECT_EQ(Column(items, "exportAsMultiPage"), c.multiPage) << c.payload.dump();
  }
  const ExportItems whole = Items({{"formats", {"svg"}}, {"document", true}});
  // "document" reaches the item as exportAsSingleArtboard, which the payload never set.
  EXPECT_EQ(whole[0]["exportAsSingleArtboard"], true);
  const ExportItems selected = Items({{"formats", {"png"}}, {"exportSelected", true}});
  // The whole item is compared, so the artboard step may add nothing but the artboard count to a
  // selection.
  EXPECT_EQ(selected[0], (json{{"fileFormat", "png"}, {"exportSelected", true}, {"jobNumber", 1},
                               {"documentArtboardsQuantity", 3}}));
  EXPECT_FALSE(selected[0].contains("artboardNumber"));
  EXPECT_THROW(Items({{"formats", {"png"}}, {"artboardRange", 2}}), PayloadError);
}

TEST_F(ExportJobsTest, ArtboardNumbersFollowTheAnswerOrTheDefault) {
  struct Case {
    json item;
    json number;  // "strArtboardNumber", null when none
  };
  const json base = {{"finalFileName", json::array()}, {"artboardNumber", 0}};
  // The number is artboardNumber + 1, padded with zeros: 0 with length 3 gives "001". The length
  // is only a minimum, so 123 with length 2 gives "124" uncut. An explicit yes or no beats the
  // default in either letter case; "maybe" leaves it to the default, and with neither member the
  // number is added.
  const Case cases[] = {
      {{{"appendArtboardNumbers", "YES"}, {"artboardNumberLength", 3}}, "001"},
      {{{"appendArtboardNumbers", "no"}, {"defaultAppendArtboardNumbers", true}}, nullptr},
      {{{"defaultAppendArtboardNumbers", true}}, "1"},
      {{{"defaultAppendArtboardNumbers", false}}, nullptr},
      {json::object(), "1"},
      {{{"appendArtboardNumbers", "yes"}, {"artboardNumber", 123}, {"artboardNumberLength", 2}}, "124"},
      {{{"appendArtboardNumbers", "maybe"}, {"defaultAppendArtboardNumbers", false}}, nullptr},
  };
  for (const Case& c : cases) {
    json item = base;
    // The case is merged over the base, so a row can replace artboard number 0, as the one with
    // 123 does.
    item.update(c.item);
    ExportItems out;
    ASSERT_TRUE(AppendArtboardNumbers({item}, out));
    EXPECT_EQ(out[0].contains("strArtboardNumber") ? out[0]["strArtboardNumber"] : json(), c.number) << c.item.dump();
    // Both deciding members are removed once used, whether or not a number was added.
    EXPECT_FALSE(out[0].contains("defaultAppendArtboardNumbers"));
    EXPECT_FALSE(out[0].contains("appendArtboardNumbers"));
  }
  ExportItems out;
  ASSERT_TRUE(AppendArtboardNumbers({json{{"fileFormat", "png"}}}, out));
  EXPECT_EQ(out[0], (json{{"fileFormat", "png"}})) << "no artboard number: unchanged";
  EXPECT_EQ(ExportKindOfFormat({{"fileFormat", "TIF"}}), "raster");
  EXPECT_EQ(ExportKindOfFormat({{"fileFormat", "eps"}}), "vector");
  // A format of no known kind gives an empty string, in line with "gif" being dropped from the
  // split.
  EXPECT_EQ(ExportKindOfFormat({{"fileFormat", "gif"}}), "");
}

}  // namespace
