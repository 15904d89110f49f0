/*
 * Checks how a part of a file name gets its letter case and its delimiters. Rows of input and
 * expected text run through the casing, the replacement of delimiters and the two combined, as a
 * name command uses them. Letters are ASCII only, while delimiters are compared as whole UTF-8
 * characters, so several rows carry bytes outside ASCII. Unknown modes and options of the wrong
 * type leave the text as it is.
 */
#include <gtest/gtest.h>

#include "export/NameCasing.h"

namespace {

using nlohmann::json;

struct CaseRow {
  const char* text;
  const char* mode;
  const char* expected;
};

TEST(NameCasingTest, AppliesTheModeInAnyLetterCase) {
  // Title case starts a new word after anything that is no letter, digits included, and lowers the
  // rest: "wORLD" becomes "World".
  const CaseRow rows[] = {
      {"my file-name_v2", "Title", "My File-Name_V2"},
      {"hello wORLD-foo", "title", "Hello World-Foo"},
      {"abc123def", "TITLE", "Abc123Def"},
      {"\xC3\xA9lan vital", "title", "\xC3\xA9Lan Vital"},  // bytes outside ASCII are no letters
      {"Mixed Case", "UPPER", "MIXED CASE"},
      {"Mixed \xC3\x89 Case", "lower", "mixed \xC3\x89 case"},
      {"my file", "camel", "my file"},
      {"my file", "", "my file"},
      {"", "title", ""},
  };
  for (const CaseRow& row : rows) EXPECT_EQ(ApplyCase(row.text, row.mode), row.expected) << row.text << " " << row.mode;
}

struct DelimiterRow {
  const char* name;
  const char* delimiter;
  const char* expected;
};

TEST(NameCasingTest, ReplacesWholeDelimiterCharacters) {
  const DelimiterRow rows[] = {
      {"a b-c", "_", "a_b_c"},
      {"a b-c", "--", "a--b--c"},
      {"a\xC2\xA6" "b", "_", "a_b"},      // the broken bar is one character
      {"x\xC2\xB0y", "_", "x\xC2\xB0y"},  // shares its first byte with the broken bar
      {"a|b;c:d", ".", "a.b.c.d"},
      {"a b", "", "a b"},
      {"", "_", ""},
      {"\xC2", "_", "\xC2"},  // a cut sequence passes as it is
  };
  for (const DelimiterRow& row : rows)
    EXPECT_EQ(ReplaceDelimiters(row.name, kNameDelimiters, row.delimiter), row.expected) << row.name;
  // An empty set of delimiters matches nothing, so the text stays.
  EXPECT_EQ(ReplaceDelimiters("a b", "", "_"), "a b");
}

TEST(NameCasingTest, CasingComesBeforeTheDelimiterOfACommand) {
  // An empty delimiter switches the replacement off; it doesn't remove the space.
  EXPECT_EQ(ApplyCasingAndDelimiter("big poster", json{{"casing", "upper"}, {"delimiter", ""}}), "BIG POSTER");
  EXPECT_EQ(ApplyCasingAndDelimiter("big poster", json{{"casing", "title"}, {"delimiter", "-"}}), "Big-Poster");
  EXPECT_EQ(ApplyCasingAndDelimiter("big poster", json{{"casing", 3}, {"delimiter", true}}), "big poster");
}

TEST(NameCasingTest, FindsADelimiterAtTheEnd) {
  EXPECT_TRUE(EndsWithCharacterOf("Poster_", kNameDelimiters));
  EXPECT_TRUE(EndsWithCharacterOf("Poster\xC2\xA6", kNameDelimiters));
  // The degree sign ends in another byte than the broken bar, though both start with C2; a match
  // on single bytes would wrongly answer true here.
  EXPECT_FALSE(EndsWithCharacterOf("Poster\xC2\xB0", kNameDelimiters));
  EXPECT_FALSE(EndsWithCharacterOf("Poster", kNameDelimiters));
  EXPECT_FALSE(EndsWithCharacterOf("", kNameDelimiters));
}

}  // namespace
