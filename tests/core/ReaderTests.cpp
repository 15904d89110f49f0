// Typed field readers, preference readers and the small shared helpers.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "KitSuites.h"
#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "core/CommandFailure.h"
#include "core/SharedUtilities.h"

// Fractions are cut toward zero and booleans read as 1 or 0. Strings, null, arrays and numbers
// outside the int32 range are refused.
TEST(ReadField, IntegerConversions) {
  struct Case {
    const char* value;
    bool read;
    int32_t expected;
  };
  // The limits are tested on both sides: 2147483647 is read and 2147483648 is not. The lowest
  // value is written as -2147483647 - 1 because 2147483648 does not fit an int literal. The last
  // row is the largest uint64, which would turn into -1 if narrowed without a range check.
  const Case cases[] = {
      {"2.9", true, 2},          {"-2.9", true, -2},           {"true", true, 1},
      {"false", true, 0},        {"\"3\"", false, 0},          {"null", false, 0},
      {"[1]", false, 0},         {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},  {"-2147483649", false, 0},    {"1e300", false, 0},
      {"18446744073709551615", false, 0},
  };
  for (const Case& c : cases) {
    const json object = json::parse(std::string(R"({"k":)") + c.value + "}");
    // 77 is no case's expected value, so it shows that a refused read leaves the output untouched.
    int32_t out = 77;
    EXPECT_EQ(ReadField(object, "k", &out), c.read) << c.value;
    EXPECT_EQ(out, c.read ? c.expected : 77) << c.value;
  }
}

TEST(ReadField, OtherTypesAndContainers) {
  const json object = json::parse(R"({"b":1,"t":true,"d":1.5,"s":"x","n":3})");
  bool flag = false;
  // Conversion goes one way: a number is not read as a boolean, while a boolean is read as a
  // number further down.
  EXPECT_FALSE(ReadField(object, "b", &flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(ReadField(object, "t", &flag));
  EXPECT_TRUE(flag);
  double real = 0;
  EXPECT_TRUE(ReadField(object, "n", &real));
  EXPECT_EQ(real, 3.0);
  EXPECT_TRUE(ReadField(object, "t", &real));
  EXPECT_EQ(real, 1.0);
  std::string text;
  EXPECT_FALSE(ReadField(object, "d", &text));
  EXPECT_TRUE(ReadField(object, "s", &text));
  EXPECT_EQ(text, "x");
  // On an array, null or a string the readers answer false instead of throwing, so callers need no
  // type check first.
  for (const json& notObject : {json::array({1, 2}), json(nullptr), json("k")}) {
    int32_t out = 0;
    EXPECT_FALSE(ReadField(notObject, "k", &out));
    EXPECT_FALSE(HasKey(notObject, "k"));
  }
}

TEST(StrictReads, WrongTypesAndRangesThrowPayloadErrors) {
  const json request = json::parse(R"({"s":5,"i":"x","big":3e10,"ok":4})");
  EXPECT_THROW(ReadStrictString(request, "s"), PayloadError);
  EXPECT_THROW(ReadStrictInt(request, "i"), PayloadError);
  // 3e10 is a number, but above the int32 maximum of 2147483647, so the strict reader throws
  // instead of cutting it.
  EXPECT_THROW(ReadStrictInt(request, "big"), PayloadError);
  EXPECT_EQ(ReadStrictInt(request, "ok"), 4);
  // A missing key is no error. The empty optional lets callers tell absent from wrong.
  EXPECT_EQ(ReadStrictInt(request, "absent"), std::nullopt);
  EXPECT_THROW(ParsePayload("{"), PayloadError);
}

TEST(SharedUtilities, LowerCaseRectanglesAndNulls) {
  // Only ASCII letters change. The bytes of Ä stay as they are, so a multi-byte character is never
  // broken.
  EXPECT_EQ(ToLower("AbZ-Ä\xC3\x84"), "abz-Ä\xC3\x84");
  EXPECT_EQ(CStrOrNull(""), nullptr);
  EXPECT_STREQ(CStrOrNull("a"), "a");
  const AIRealRect a{1, 2, 3, 4};
  AIRealRect b = a;
  EXPECT_TRUE(RectEquals(a, b));
  b.bottom = 4.5;
  EXPECT_TRUE(RectNotEquals(a, b));
  AIArtHandle none = nullptr;
  // The argument is the address of a handle, not the handle: a valid pointer to a null handle
  // counts as not set.
  EXPECT_FALSE(IsSet(&none));
}

TEST(Preferences, ReadOnlyWhatExists) {
  testing_support::KitSuites kit;
  // Starts as the opposite of the stored value, so the false below proves that the reader wrote
  // it.
  bool flag = true;
  EXPECT_TRUE(GetBooleanPreference("", "includeStrokeInBounds", &flag));
  EXPECT_FALSE(flag);
  int32_t policy = 0;
  EXPECT_TRUE(GetIntegerPreference("", "policyForPreservingCorners", &policy));
  EXPECT_EQ(policy, 1);
  flag = true;
  EXPECT_FALSE(GetBooleanPreference("", "noSuchPreference", &flag));
  EXPECT_TRUE(flag);
  kit.App().Prefs().Set("tools", "snap", true);
  EXPECT_TRUE(GetBooleanPreference("tools", "snap", &flag));
  kit.App().FaultInjection().Fail("AI Preference Suite", "GetBooleanPreference");
  // The stored value is true, so a flag still false shows that a failed read writes nothing, just
  // as for a missing preference.
  flag = false;
  EXPECT_FALSE(GetBooleanPreference("tools", "snap", &flag));
  EXPECT_FALSE(flag);
}

// A reply handed over as a value must print, inside the batch's reply, as the
// text it would read back from. Keys with invalid UTF-8 reorder or merge once
// replaced; values print the same either way.
TEST(DumpReply, AReplyValueReadsBackAsItsText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const json discarded(json::value_t::discarded);
  // Raw byte C0 sorts before E2, but its replacement U+FFFD starts with EF and sorts after it, so
  // key order flips. NaN and infinity print as null, and a discarded value prints as text that
  // does not parse.
  const std::vector<json> replies = {
      {{"b", 1}, {"a", {{"d", -0.0}, {"c", 0.1}}}, {"e", json::array({1e300, 5, -7, 3.0})}},
      {{"n", nan}, {"i", -inf}, {"u", std::numeric_limits<uint64_t>::max()},
       {"m", std::numeric_limits<int64_t>::min()}},
      {{"name", "x\xff" "y"}, {"cut", "\xE2\x82"}, {"list", json::array({"\xC3", "\xC3\xA9"})}},
      {{"\xC0", 1}, {"\xE2\x82\xAC", 2}},          // U+FFFD sorts after the euro sign
      {{"a\xFF", 1}, {"a\xFE", 2}, {"a", 3}},       // the two become one key
      {{"deep", {{"caf\xC3\xA9", {{"\xF0\x28", true}}}}}},
      {{"caf\xC3\xA9", "ok"}},
      {{"list", json::array({1, discarded})}},
      json::array({json::object(), json::array(), nullptr, "s"}),
  };
  for (const json& reply : replies) {
    // Passing false turns parse exceptions off; unparsable text gives a discarded value, which the
    // next check compares with the direct route.
    const json viaText = json::parse(DumpReply(reply), nullptr, false);
    const json value = ReplyAsReadBack(reply);
    ASSERT_EQ(value.is_discarded(), viaText.is_discarded()) << DumpReply(reply);
    if (viaText.is_discarded()) continue;
    // Dumped text is compared because json equality treats 3 and 3.0 as the same, while their
    // printed forms differ.
    EXPECT_EQ(DumpReply(json{{"data", value}, {"x", 1}}), DumpReply(json{{"data", viaText}, {"x", 1}}))
        << DumpReply(reply);
  }
}
