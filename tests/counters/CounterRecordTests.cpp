/*
 * Checks a single counter: the normal form of its names, its display text, the arithmetic on its
 * count and its JSON form. The first two are tables of input and expected text, run as
 * parameterised tests. The rest work on a default Counter, whose count, start and step are 1.
 * Reading JSON is forgiving, so a field that cannot be used leaves the old value in place.
 */
#include <climits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "counters/Counter.h"
#include "counters/CounterJson.h"
#include "counters/CounterKey.h"

namespace {

// A name as given and the form under which counters are stored and compared.
struct KeyCase {
  std::string text;
  std::string normalised;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class NormalizeCounterKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(NormalizeCounterKeyTest, GivesTheNormalForm) {
  EXPECT_EQ(NormalizeCounterKey(GetParam().text), GetParam().normalised);
}

// Blanks and hyphens become underscores, runs shrink to one and those at the ends go, so "a - B"
// gives "a_b". Tabs, dots and slashes stay. Only ASCII letters are lowered: the two bytes of the
// capital umlaut are left alone, so names that differ only in such a letter's case stay different.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeCounterKeyTest,
                         testing::Values(KeyCase{"", ""}, KeyCase{"Row File", "row_file"},
                                         KeyCase{"row-file", "row_file"}, KeyCase{"--a--b--", "a_b"},
                                         KeyCase{"___x", "x"}, KeyCase{"x___", "x"}, KeyCase{"-", ""}, KeyCase{"_", ""},
                                         KeyCase{"__", ""}, KeyCase{"a - B", "a_b"}, KeyCase{"a\tb", "a\tb"},
                                         KeyCase{"Z\xC3\x84hler", "z\xC3\x84hler"}, KeyCase{"a.b/C", "a.b/c"}));

// Padding is the least width of the shown text, not a number of zeros to add.
struct FormatCase {
  int32_t count;
  int32_t padding;
  std::string shown;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.count << " padded to " << c.padding; }

class FormatCounterValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCounterValueTest, PadsWithZeros) {
  Counter counter;
  counter.count = GetParam().count;
  counter.padding = GetParam().padding;
  EXPECT_EQ(FormatCounterValue(counter), GetParam().shown);
}

// Zeros go in front of the finished text, sign included: -5 at width 3 gives "0-5". A width of 1
// or less adds nothing, and text already wider is not cut.
INSTANTIATE_TEST_SUITE_P(Cases, FormatCounterValueTest,
                         testing::Values(FormatCase{7, 3, "007"}, FormatCase{1234, 3, "1234"}, FormatCase{7, 0, "7"},
                                         FormatCase{7, 1, "7"}, FormatCase{7, -4, "7"}, FormatCase{-5, 3, "0-5"},
                                         FormatCase{0, 2, "00"}, FormatCase{INT_MIN, 1, "-2147483648"}));

// Setting start does not touch the count, so the first step goes from 1 to 6; only Reset brings in
// the 10.
TEST(CounterTest, StepsChangeTheCount) {
  Counter counter;
  counter.start = 10;
  counter.incrementBy = 5;
  counter.Increment();
  EXPECT_EQ(counter.count, 6);
  counter.IncrementBy(-10);
  EXPECT_EQ(counter.count, -4);
  counter.Reset();
  EXPECT_EQ(counter.count, 10);
  counter.SetCount(42);
  EXPECT_EQ(counter.count, 42);
}

// A step that would leave the 32-bit range stops at its end instead of wrapping round, in both
// directions.
TEST(CounterTest, StepsStopAtTheEndsOfTheRange) {
  Counter counter;
  counter.count = INT_MAX - 1;
  counter.incrementBy = 5;
  counter.Increment();
  EXPECT_EQ(counter.count, INT_MAX);
  counter.Increment();
  EXPECT_EQ(counter.count, INT_MAX);
  counter.count = INT_MIN + 1;
  counter.IncrementBy(INT_MIN);
  EXPECT_EQ(counter.count, INT_MIN);
}

// The text is compared exactly; its keys are in alphabetical order because nlohmann::json sorts
// objects by key.
TEST(CounterJsonTest, WritesAllTenFields) {
  Counter counter;
  counter.name = "job";
  counter.start = 3;
  counter.incrementBy = -2;
  counter.count = 9;
  counter.incrementTrigger = "job";
  counter.resetTrigger = "export";
  counter.padding = 4;
  counter.standard = false;
  counter.builtin = true;
  counter.erasable = false;
  EXPECT_EQ(CounterToJson(counter).dump(),
            R"({"builtin":true,"count":9,"erasable":false,"incrementBy":-2,"incrementTrigger":"job",)"
            R"("name":"job","padding":4,"resetTrigger":"export","standard":false,"start":3})");
}

// The name is left to the callers, which must check it first. Fractions are cut, so 2.9 becomes 2,
// and trigger words are normalised. An empty trigger is a valid value and replaces the old one.
TEST(CounterJsonTest, ReadsTheGivenFieldsAndNotTheName) {
  Counter counter;
  counter.name = "keep";
  ReadCounterFields(counter, nlohmann::json::parse(R"({"name":"other","start":5,"incrementBy":2.9,"count":-3,
      "incrementTrigger":"Row File","resetTrigger":"","padding":3,"standard":false,"builtin":true,"erasable":false})"));
  EXPECT_EQ(counter.name, "keep");
  EXPECT_EQ(counter.start, 5);
  EXPECT_EQ(counter.incrementBy, 2);
  EXPECT_EQ(counter.count, -3);
  EXPECT_EQ(counter.incrementTrigger, "row_file");
  EXPECT_EQ(counter.resetTrigger, "");
  EXPECT_EQ(counter.padding, 3);
  EXPECT_FALSE(counter.standard);
  EXPECT_TRUE(counter.builtin);
  EXPECT_FALSE(counter.erasable);
}

// 3e9 is above the largest 32-bit value, 2147483647, so it is dropped rather than clamped. The
// number 1 and the text "true" are no booleans here.
TEST(CounterJsonTest, KeepsFieldsOfAnotherTypeOrOutOfRange) {
  Counter counter;
  counter.incrementTrigger = "artboard";
  counter.resetTrigger = "export";
  ReadCounterFields(counter, nlohmann::json::parse(R"({"start":"5","incrementBy":3e9,"count":-1e300,
      "incrementTrigger":7,"resetTrigger":null,"padding":[3],"standard":1,"builtin":"true"})"));
  // An untouched counter supplies the expected values, so the test holds if the defaults change.
  const Counter defaults;
  EXPECT_EQ(counter.start, defaults.start);
  EXPECT_EQ(counter.incrementBy, defaults.incrementBy);
  EXPECT_EQ(counter.count, defaults.count);
  EXPECT_EQ(counter.incrementTrigger, "artboard");
  EXPECT_EQ(counter.resetTrigger, "export");
  EXPECT_EQ(counter.padding, defaults.padding);
  EXPECT_EQ(counter.standard, defaults.standard);
  EXPECT_EQ(counter.builtin, defaults.builtin);
}

}  // namespace
