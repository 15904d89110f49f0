/*
 * Checks how counters are found, selected and counted, from the default list up to the triggers. A
 * request is first turned into indices by name, these may be narrowed by a trigger word, and the
 * resulting indices say which counts change. Applying a trigger joins the two halves, resetting
 * first and incrementing afterwards. The functions that change counts take indices as they come,
 * so duplicates and indices past the end are tested too. Expected results are written by position
 * in the default list.
 */
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "counters/CounterChanges.h"
#include "counters/CounterEdits.h"
#include "counters/CounterList.h"

namespace {

using nlohmann::json;

// Counts by position, so that one comparison also shows that the other counters were left alone.
std::vector<int32_t> Counts(const std::vector<Counter>& list) {
  std::vector<int32_t> counts;
  for (const auto& c : list) counts.push_back(c.count);
  return counts;
}

// The triggers in this table explain the expected counts further down: "file" counts three
// counters up, and "export" resets three others or the same ones while counting itself.
TEST(DefaultCountersTest, HoldsTheSevenBuiltinCountersInOrder) {
  struct Expected {
    const char* name;
    const char* incrementTrigger;
    const char* resetTrigger;
  };
  const Expected expected[] = {
      {"artboard", "artboard", "export"},
      {"file", "file", "manual"},
      {"row_file", "file", "export"},
      {"running_file", "file", "manual"},
      {"template_file", "template_file", "manual"},
      {"job", "job", "export"},
      {"export", "export", "manual"},
  };
  const auto list = DefaultCounters();
  ASSERT_EQ(list.size(), std::size(expected));
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list[i].name, expected[i].name);
    EXPECT_EQ(list[i].incrementTrigger, expected[i].incrementTrigger);
    EXPECT_EQ(list[i].resetTrigger, expected[i].resetTrigger);
    EXPECT_TRUE(list[i].builtin);
    EXPECT_FALSE(list[i].erasable);
    EXPECT_TRUE(list[i].standard);
    EXPECT_EQ(list[i].start, 1);
    EXPECT_EQ(list[i].incrementBy, 1);
    EXPECT_EQ(list[i].count, 1);
    EXPECT_EQ(list[i].padding, 1);
  }
}

// The edits touch the number of counters, the counts and the padding, so a reset that only
// restored the counts would fail.
TEST(DefaultCountersTest, ResetToDefaultsDropsAddedCountersAndCounts) {
  auto list = DefaultCounters();
  ASSERT_TRUE(AddCounter(list, json{{"name", "extra"}}));
  IncrementCounters(list, AllCounterIndices(list));
  list[0].padding = 4;
  ResetCountersToDefaults(list);
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(Counts(list), std::vector<int32_t>(7, 1));
  EXPECT_EQ(list[0].padding, 1);
}

// The key is normalised like a stored name, so blanks at its ends fall away. An empty key matches
// nothing.
TEST(FindCounterTest, NormalisesTheKeyAndAnswersNotFound) {
  const auto list = DefaultCounters();
  EXPECT_EQ(FindCounter(list, "Row-File"), 2u);
  EXPECT_EQ(FindCounter(list, " export "), 6u);
  EXPECT_EQ(FindCounter(list, "nothing"), kCounterNotFound);
  EXPECT_EQ(FindCounter(list, ""), kCounterNotFound);
}

// Renaming does not refuse a name in use, so two counters can be called "job". The lookup then
// takes the lower index, 5, and not the renamed counter at 6.
TEST(FindCounterTest, FindsTheFirstOfTwoEqualNames) {
  auto list = DefaultCounters();
  ASSERT_TRUE(SetCounterProperties(list, json{{"counter", "export"}, {"newName", "job"}}));
  EXPECT_EQ(FindCounter(list, "job"), 5u);
}

// One request and the indices it should select.
struct SelectCase {
  const char* what;
  json request;
  // Decides what a request that makes no selection means: every counter if true, none if false.
  bool allWhenNone;
  CounterIndices selected;
};

class SelectCountersTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectCountersTest, PicksTheNamedCounters) {
  EXPECT_EQ(SelectCounters(DefaultCounters(), GetParam().request, GetParam().allWhenNone), GetParam().selected);
}

const CounterIndices kAll = {0, 1, 2, 3, 4, 5, 6};

// Only a true "all" selects everything, and a missing, empty or non-array "counters" is no
// selection, which leaves the answer to allWhenNone. Names that are all unknown are a selection of
// nothing, so they give an empty result even with allWhenNone. The result has no duplicates and
// follows the list: "export" before "file" still gives 1, 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectCountersTest,
    testing::Values(
        SelectCase{"all wins over names", json::parse(R"({"all":true,"counters":["job"]})"), false, kAll},
        SelectCase{"all false is no selection", json::parse(R"({"all":false})"), false, {}},
        SelectCase{"all false with allWhenNone", json::parse(R"({"all":false})"), true, kAll},
        SelectCase{"all not a boolean", json::parse(R"({"all":1})"), false, {}},
        SelectCase{"duplicates and unknown names", json::parse(R"({"counters":["job","JOB","nope"]})"), true, {5}},
        SelectCase{"list order, not array order", json::parse(R"({"counters":["export","file"]})"), false, {1, 6}},
        SelectCase{"string instead of array", json::parse(R"({"counters":"job"})"), true, kAll},
        SelectCase{"string instead of array, none", json::parse(R"({"counters":"job"})"), false, {}},
        SelectCase{"only unknown names", json::parse(R"({"counters":["nope"]})"), true, {}},
        SelectCase{"empty array", json::parse(R"({"counters":[]})"), true, kAll},
        SelectCase{"non-string elements ignored", json::parse(R"({"counters":[5,"file",null]})"), false, {1}},
        SelectCase{"not an object", json::parse(R"([1,2])"), true, kAll}),
    [](const testing::TestParamInfo<SelectCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names. The descriptions
      // must stay distinct after the replacement, because duplicate test names are refused.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A missing, empty or non-text word does not filter at all, while a word no counter has filters
// out everything. The given indices keep their order, as 4, 2 shows.
TEST(TriggerFilterTest, NarrowsByTheNormalisedWord) {
  const auto list = DefaultCounters();
  EXPECT_EQ(FilterByIncrementTrigger(list, kAll, json{{"incrementTrigger", "FILE"}}), (CounterIndices{1, 2, 3}));
  EXPECT_EQ(FilterByResetTrigger(list, {0, 1, 2}, json{{"resetTrigger", "export"}}), (CounterIndices{0, 2}));
  EXPECT_EQ(FilterByResetTrigger(list, kAll, json{{"resetTrigger", "never"}}), CounterIndices{});
  for (const json& request : {json::object(), json{{"incrementTrigger", ""}}, json{{"incrementTrigger", 3}}})
    EXPECT_EQ(FilterByIncrementTrigger(list, {4, 2}, request), (CounterIndices{4, 2})) << request.dump();
}

TEST(TriggerTest, ExportResetsTheRowCountersThenCountsTheExport) {
  auto list = DefaultCounters();
  SetCountersValue(list, kAll, 5);
  ApplyCounterTrigger(list, "export");
  // artboard, row_file and job are reset to 1; export goes on from 5.
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{1, 5, 1, 5, 5, 1, 6}));
}

// No default counter has "file" as its reset trigger, so three counts go from 1 to 2 and the rest
// stay.
TEST(TriggerTest, FileResetsNothingAndCountsTheFileCounters) {
  auto list = DefaultCounters();
  ApplyCounterTrigger(list, "file");
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{1, 2, 2, 2, 1, 1, 1}));
}

// The count goes from 99 to the start value 10 and then up by 3, which gives 13. Incrementing
// first would end at 10.
TEST(TriggerTest, ACounterWithBothTriggersEndsAtStartPlusStep) {
  auto list = DefaultCounters();
  ASSERT_TRUE(AddCounter(list, json::parse(R"({"name":"page","start":10,"incrementBy":3,"count":99,
                                               "incrementTrigger":"page","resetTrigger":"Page"})")));
  ApplyCounterTrigger(list, "page");
  EXPECT_EQ(list.back().count, 13);
}

// Each half works alone: after the reset "export" is still at 4, and only the increment takes it
// to 5.
TEST(TriggerTest, SeparateResetAndIncrementByTrigger) {
  auto list = DefaultCounters();
  SetCountersValue(list, kAll, 4);
  ResetCountersByTrigger(list, "export");
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{1, 4, 1, 4, 4, 1, 4}));
  IncrementCountersByTrigger(list, "export");
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{1, 4, 1, 4, 4, 1, 5}));
}

// A repeated index acts again: counter 0 goes from 1 to 3, and counter 1 gains 10 twice to reach
// 21. Index 7 is the first one past the end and is skipped like the larger ones.
TEST(CounterChangesTest, SkipIndicesPastTheEndAndRepeatDuplicates) {
  auto list = DefaultCounters();
  IncrementCounters(list, {0, 0, 99, kCounterNotFound});
  IncrementCountersBy(list, {1, 1, 7}, 10);
  SetCountersValue(list, {2, 50}, -3);
  list[3].start = 8;
  ResetCounters(list, {3, 3, 1000});
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{3, 21, -3, 8, 1, 1, 1}));
}

// No selection means no change here, whereas the "increment" command without names counts every
// counter.
TEST(CounterChangesTest, IncrementSelectedCountersNeedsASelection) {
  auto list = DefaultCounters();
  IncrementSelectedCounters(list, json::object());
  IncrementSelectedCounters(list, json{{"counters", {"nope"}}});
  EXPECT_EQ(Counts(list), std::vector<int32_t>(7, 1));
  IncrementSelectedCounters(list, json{{"counters", {"Job", "file"}}});
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{1, 2, 1, 1, 1, 2, 1}));
  IncrementSelectedCounters(list, json{{"all", true}});
  EXPECT_EQ(Counts(list), (std::vector<int32_t>{2, 3, 2, 2, 2, 3, 2}));
}

}  // namespace
