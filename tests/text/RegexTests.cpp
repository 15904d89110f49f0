// Regular expressions in ECMAScript's flavour over UTF-32 text.
#include <gtest/gtest.h>

#include "text/Regex.h"

namespace {

struct FindCase {
  std::u32string text, pattern;
  std::string flags;
  std::u32string format;
  std::vector<std::pair<uint64_t, std::u32string>> matches;  // position, replacement
};

TEST(Regex, FlagsLineTerminatorsAndReplacementFormats) {
  const FindCase cases[] = {
      {U"xABC abc", U"abc", "n", U"-", {{5, U"-"}}},
      {U"xABC abc", U"abc", "ni", U"-", {{1, U"-"}, {5, U"-"}}},
      {U"xABC abc", U"abc", "x", U"-", {{5, U"-"}}},  // any other letter: a regular expression without options
      {U"a\rb", U"a.b", "n", U"", {}},
      {U"a\rb", U"a.b", "s", U"-", {{0, U"-"}}},
      {U"a\x2028" U"b", U"a.b", "n", U"", {}},  // U+2028 ends a line too
      {U"a\rb", U"^b", "n", U"", {}},
      {U"a\rb", U"^b", "m", U"B", {{2, U"B"}}},
      {U"a\x2029" U"b", U"a$", "m", U"A", {{0, U"A"}}},
      {U"a\u00A0b", U"a\\sb", "n", U"_", {{0, U"_"}}},  // ECMAScript's white space
      {U"a\u00A0b", U"a\\Sb", "n", U"_", {}},
      {U"\u00E9", U"\\w", "n", U"", {}},  // \w stays ASCII
      {U"nothing", U"x*", "n", U"", {}},
      {U"baaa", U"a*", "n", U"<$&>", {{1, U"<aaa>"}}},
      {U"xaby", U"(a)(b)", "n", U"$2$1", {{1, U"ba"}}},
      {U"ab", U"(a)(x)?b", "n", U"[$2]", {{0, U"[]"}}},        // an unset group is empty
      {U"ab", U"(a)b", "n", U"$10$2$$", {{0, U"a0$2$"}}},       // $1 then 0; $2 is no group
      {U"xaby", U"a", "n", U"$`|$'", {{1, U"x|by"}}},
      // Ignoring case in the v mode folds every operand before the difference.
      {U"aAb", U"[\\w--a]", "iv", U"-", {{2, U"-"}}},
  };
  for (const FindCase& c : cases) {
    std::vector<RegexMatch> matches;
    ASSERT_TRUE(RegexFindAll(c.text, c.pattern, c.flags, c.format, matches)) << std::string(c.flags);
    ASSERT_EQ(matches.size(), c.matches.size());
    for (size_t i = 0; i < matches.size(); ++i) {
      EXPECT_EQ(matches[i].position, c.matches[i].first);
      EXPECT_EQ(matches[i].text, c.matches[i].second);
      EXPECT_GT(matches[i].length, 0u);
    }
  }
}

TEST(Regex, FailuresAnswerFalse) {
  std::vector<RegexMatch> matches;
  EXPECT_FALSE(RegexFindAll(U"abc", U"(a", "n", U"", matches));
  EXPECT_FALSE(RegexFindAll(U"abc", U"a", "", U"", matches));  // plain text
  // Runaway backtracking stops at the match limit: no match.
  EXPECT_FALSE(RegexFindAll(std::u32string(40, U'a') + U"b", U"(a+)+$", "n", U"", matches));
  uint64_t position = 0, length = 0;
  std::string error = "untouched";
  EXPECT_FALSE(RegexSearch(U"abc", U"(a", position, length, error));
  EXPECT_EQ(error, "untouched");
  EXPECT_FALSE(RegexSearch(U"abc", U"x", position, length, error));
  EXPECT_EQ(error, "Search error");
}

TEST(Regex, ReplaceExpandsTheFirstMatchAloneAndFindIgnoresOptions) {
  std::u32string out;
  ASSERT_TRUE(RegexReplace(U"price", U"pri(ce)", "n", U"[$1]", out));
  EXPECT_EQ(out, U"[ce]");
  ASSERT_TRUE(RegexReplace(U"xaby", U"(a)(b)", "n", U"$2$1", out));
  EXPECT_EQ(out, U"ba");
  uint64_t position = 0, length = 0;
  EXPECT_FALSE(FindInString(U"abc", U"ABC", "i", position, length));
  ASSERT_TRUE(FindInString(U"xxabc", U"abc", "", position, length));
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(length, 3u);
  ASSERT_TRUE(FindInString(U"abc", U"", "", position, length));
  EXPECT_EQ(length, 0u);
}

}  // namespace
