/*
 * Checks the functions that add, change and remove counters in a plain vector, called directly and
 * without the command layer. Each test starts from DefaultCounters, makes one or more edits and
 * then looks at the boolean answer and the list itself. Names are normalised before they are
 * compared or stored, so differently written names can mean the same counter. A refused edit has
 * to leave the names in the list as they were. The removal tests share a fixture that puts three
 * added counters behind the built-in ones.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "counters/CounterEdits.h"
#include "counters/CounterList.h"

namespace {

using nlohmann::json;

std::vector<std::string> Names(const std::vector<Counter>& list) {
  std::vector<std::string> names;
  for (const auto& c : list) names.push_back(c.name);
  return names;
}

// In the order of DefaultCounters. The tests also address counters by position, such as 1 for
// "file" and 5 for "job", so this order matters beyond the comparisons.
const std::vector<std::string> kBuiltinNames = {"artboard",      "file", "row_file", "running_file",
                                                "template_file", "job",  "export"};

// Fields absent from the request keep their defaults. The count stays 1 although start is 5,
// because start is only applied by a reset.
TEST(AddCounterTest, AppendsANormalisedCounterWithTheGivenFields) {
  auto list = DefaultCounters();
  ASSERT_TRUE(AddCounter(list, json{{"name", "My Counter"}, {"start", 5}}));
  ASSERT_EQ(list.size(), 8u);
  const Counter& added = list.back();
  EXPECT_EQ(added.name, "my_counter");
  EXPECT_EQ(added.start, 5);
  EXPECT_EQ(added.count, 1);
  EXPECT_EQ(added.incrementTrigger, "manual");
  EXPECT_EQ(added.resetTrigger, "manual");
  EXPECT_FALSE(added.builtin);
  EXPECT_TRUE(added.erasable);
}

// "my-counter" and "ROW FILE" normalise to names already in the list, and "", "-" and "__" to
// nothing. The others carry no text as a name.
TEST(AddCounterTest, RefusesNamesItCannotUse) {
  auto list = DefaultCounters();
  ASSERT_TRUE(AddCounter(list, json{{"name", "My Counter"}}));
  const auto before = Names(list);
  for (const json& request :
       {json{{"name", "my-counter"}}, json{{"name", "ROW FILE"}}, json{{"name", ""}}, json{{"name", "-"}},
        json{{"name", "__"}}, json{{"name", 5}}, json::object(), json::array()}) {
    EXPECT_FALSE(AddCounter(list, request)) << request.dump();
    EXPECT_EQ(Names(list), before) << request.dump();
  }
}

// AddCounter takes both flags as given; it is the setProperties command that leaves them out.
TEST(AddCounterTest, TakesTheProtectionFlagsFromTheRequest) {
  auto list = DefaultCounters();
  ASSERT_TRUE(AddCounter(list, json{{"name", "kept"}, {"builtin", true}, {"erasable", false}}));
  EXPECT_TRUE(list.back().builtin);
  EXPECT_FALSE(list.back().erasable);
}

// "Job" is found as "job", and the renamed counter keeps its place and its built-in flag.
TEST(SetCounterPropertiesTest, ChangesAndRenamesTheAddressedCounter) {
  auto list = DefaultCounters();
  ASSERT_TRUE(SetCounterProperties(list, json{{"counter", "Job"}, {"padding", 3}, {"newName", "Batch Job"}}));
  EXPECT_EQ(list[5].name, "batch_job");
  EXPECT_EQ(list[5].padding, 3);
  EXPECT_TRUE(list[5].builtin);
  EXPECT_EQ(list.size(), 7u);
}

// An empty or non-text "counter" counts as absent, and "name" then addresses the counter.
TEST(SetCounterPropertiesTest, FallsBackToNameWhenCounterGivesNoName) {
  auto list = DefaultCounters();
  ASSERT_TRUE(SetCounterProperties(list, json{{"counter", ""}, {"name", "file"}, {"start", 4}}));
  EXPECT_EQ(list[1].start, 4);
  ASSERT_TRUE(SetCounterProperties(list, json{{"counter", 3}, {"name", "job"}, {"start", 6}}));
  EXPECT_EQ(list[5].start, 6);
}

// With no counter found, a usable "newName" turns the call into an addition. Without one, or with
// one that normalises to nothing, the call fails.
TEST(SetCounterPropertiesTest, CreatesUnderTheNewNameWhenNothingIsFound) {
  auto list = DefaultCounters();
  ASSERT_TRUE(SetCounterProperties(list, json{{"counter", "nope"}, {"newName", "Fresh"}, {"count", 9}}));
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.back().name, "fresh");
  EXPECT_EQ(list.back().count, 9);

  const auto before = Names(list);
  EXPECT_FALSE(SetCounterProperties(list, json{{"counter", "nope"}, {"count", 9}}));
  EXPECT_FALSE(SetCounterProperties(list, json{{"newName", "-"}}));
  EXPECT_FALSE(SetCounterProperties(list, json::object()));
  EXPECT_EQ(Names(list), before);
}

// Unlike SetCounterProperties, this function does not create a counter when none is found.
TEST(UpdateCounterTest, ChangesOnlyTheGivenFieldsOfAnExistingCounter) {
  auto list = DefaultCounters();
  ASSERT_TRUE(UpdateCounter(list, json{{"name", "artboard"}, {"padding", 2}}));
  EXPECT_EQ(list[0].padding, 2);
  EXPECT_EQ(list[0].incrementTrigger, "artboard");
  EXPECT_EQ(list[0].resetTrigger, "export");
  EXPECT_FALSE(UpdateCounter(list, json{{"name", "nope"}, {"padding", 2}}));
  EXPECT_FALSE(UpdateCounter(list, json{{"padding", 2}}));
  EXPECT_FALSE(UpdateCounter(list, json{{"counter", "-"}, {"padding", 2}}));
  EXPECT_EQ(list.size(), 7u);
}

// Positions 0 to 6 hold the built-in counters, 7 is "a", 8 is the protected "b" and 9 is "c". The
// list is built afresh for each test.
class RemoveCountersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddCounter(list, json{{"name", "a"}}));
    ASSERT_TRUE(AddCounter(list, json{{"name", "b"}, {"erasable", false}}));
    ASSERT_TRUE(AddCounter(list, json{{"name", "c"}}));
  }
  std::vector<Counter> list = DefaultCounters();
};

TEST_F(RemoveCountersTest, AllRemovesEveryErasableAddedCounter) {
  EXPECT_TRUE(RemoveCounters(list, json{{"all", true}}));
  auto expected = kBuiltinNames;
  expected.push_back("b");
  EXPECT_EQ(Names(list), expected);
}

// The answer tells whether a name was found, not whether something was removed: the second call
// names two protected counters, removes nothing and is still true.
TEST_F(RemoveCountersTest, NamedCountersGoAndBuiltinOnesStay) {
  EXPECT_TRUE(RemoveCounters(list, json{{"counters", {"C", "file", "a", "a"}}}));
  auto expected = kBuiltinNames;
  expected.push_back("b");
  EXPECT_EQ(Names(list), expected);
  EXPECT_TRUE(RemoveCounters(list, json{{"counters", {"file", "b"}}}));
  EXPECT_EQ(list.size(), 8u);
}

// With "all", protected counters do not count as selected, so a list of built-in ones alone
// answers false.
TEST_F(RemoveCountersTest, NothingSelectedAnswersFalse) {
  EXPECT_FALSE(RemoveCounters(list, json::object()));
  EXPECT_FALSE(RemoveCounters(list, json{{"counters", {"nope"}}}));
  EXPECT_EQ(list.size(), 10u);
  std::vector<Counter> builtinOnly = DefaultCounters();
  EXPECT_FALSE(RemoveCounters(builtinOnly, json{{"all", true}}));
}

// Taking 9 before 7 keeps the indices valid; the other way round, "c" would have moved to 8 and
// been missed. After both are gone "b" stands at 7, and the repeated 7 must not remove it. Index 0
// is built in, and 42 and kCounterNotFound lie outside the list.
TEST_F(RemoveCountersTest, RemoveAtVisitsFromTheTopAndSkipsBadIndices) {
  RemoveCountersAt(list, {9, 7, 7, 0, 42, kCounterNotFound});
  auto expected = kBuiltinNames;
  expected.push_back("b");
  EXPECT_EQ(Names(list), expected);
}

}  // namespace
