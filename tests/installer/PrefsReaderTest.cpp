/*
 * Pins down how preference text is read, from raw file to typed value. ReadFileLines cuts a file
 * into lines, SplitPrefsLine cuts a line into tokens, and FindPrefsKeyLine, ReadPrefsBool and
 * ReadPrefsHexString search the lines for a key that is passed without its leading slash. Most
 * tests run tables of lines against expected values, with nullopt standing for a failed read. Only
 * the file test touches the disk.
 */
#include "PrefsReader.h"

#include <gtest/gtest.h>

#include <optional>

#include "TestFiles.h"

namespace kestrin {
namespace {

struct BoolCase {
  const char* name;
  PrefsLines lines;
  std::optional<bool> expected;  // nullopt: the read fails
};

// The first line that starts with the key and has exactly two tokens decides: 1 is true, 0 is
// false, and other values fail without looking further. Lines with one or three tokens are
// skipped. Matching starts at the first character, so an indented key is not found.
TEST(PrefsReader, ReadsBooleanFromTheFirstTwoTokenLineOfTheKey) {
  const BoolCase cases[] = {
      {"space and 1", {"/loadAdditionalPlugins 1"}, true},
      {"TAB and 0", {"/loadAdditionalPlugins\t0"}, false},
      {"runs of separators", {"/loadAdditionalPlugins \t  1 \t"}, true},
      {"word value", {"/loadAdditionalPlugins true"}, std::nullopt},
      {"other value ends the search", {"/loadAdditionalPlugins 2", "/loadAdditionalPlugins 1"}, std::nullopt},
      {"three tokens passed over", {"/loadAdditionalPlugins 1 x", "/loadAdditionalPlugins 0"}, false},
      {"one token passed over", {"/loadAdditionalPlugins", "/loadAdditionalPlugins 1"}, true},
      {"longer key matches by prefix", {"/loadAdditionalPluginsLater 0", "/loadAdditionalPlugins 1"}, false},
      {"TAB indented", {"\t/loadAdditionalPlugins 1"}, std::nullopt},
      {"space indented", {" /loadAdditionalPlugins 1"}, std::nullopt},
      {"vertical tab is no separator", {"/loadAdditionalPlugins\v1"}, std::nullopt},
      {"CR left in the value", {"/loadAdditionalPlugins 1\r"}, std::nullopt},
      {"key elsewhere in a line", {"/x /loadAdditionalPlugins 1"}, std::nullopt},
      {"no lines", {}, std::nullopt},
  };
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so a read that reports success without storing
    // anything is caught.
    bool value = !c.expected.value_or(false);
    const bool ok = ReadPrefsBool(c.lines, "loadAdditionalPlugins", value);
    // Must stop the test on a mismatch, because the value of the optional is read below once ok is
    // true.
    ASSERT_EQ(ok, c.expected.has_value());
    if (ok) {
      EXPECT_EQ(value, *c.expected);
    }
  }
}

struct HexCase {
  const char* name;
  PrefsLines lines;
  std::optional<std::string> expected;  // nullopt: the read fails
};

// The key line needs exactly three tokens: key, bracket and byte count. One-token lines after it
// are joined before decoding, so "616" and "263" give 616263, "abc". A closing bracket, a line
// without exactly one token or the end of the lines stops the collecting. The decoded length must
// equal the count: 0 with "61" fails, as does 3 with four bytes. The count 2147483648 is one above
// the largest signed 32-bit value.
TEST(PrefsReader, ReadsHexStringAfterTheKeyLine) {
  using namespace std::string_literals;
  const HexCase cases[] = {
      {"drive path", {"/plugins [ 4", "433a5c50", "]"}, "C:\\P"},
      {"hex split over lines", {"/plugins [ 3", "\t6162", "\t63", "]"}, "abc"},
      {"split at odd places", {"/plugins [ 3", "616", "263", "]"}, "abc"},
      {"ends at end of file", {"/plugins [ 2", "6162"}, "ab"},
      {"ends at a two-token line", {"/plugins [ 2", "6162", "63 64"}, "ab"},
      {"ends at an empty line", {"/plugins [ 2", "6162", "", "6364"}, "ab"},
      {"zero bytes", {"/plugins [ 0", "]"}, ""},
      {"zero bytes at end of file", {"/plugins [ 0"}, ""},
      {"zero bytes with hex", {"/plugins [ 0", "61", "]"}, std::nullopt},
      {"count 3, four digits", {"/plugins [ 3", "61626364", "]"}, std::nullopt},
      {"hex only after the bracket", {"/plugins [ 2", "]", "6162"}, std::nullopt},
      {"count x", {"/plugins [ x", "6162", "]"}, std::nullopt},
      {"count -2", {"/plugins [ -2", "6162", "]"}, std::nullopt},
      {"count -0", {"/plugins [ -0", "]"}, ""},
      {"count +2", {"/plugins [ +2", "6162", "]"}, "ab"},
      {"count read up to a letter", {"/plugins [ 2bytes", "6162", "]"}, "ab"},
      {"count beyond 32 bits", {"/plugins [ 2147483648", "6162", "]"}, std::nullopt},
      {"count far beyond 64 bits", {"/plugins [ 99999999999999999999999", "6162", "]"}, std::nullopt},
      {"sign alone", {"/plugins [ +", "]"}, std::nullopt},
      {"parenthesis for bracket", {"/plugins ( 2", "6162", ")"}, std::nullopt},
      {"bracket glued to the count", {"/plugins [2", "6162", "]"}, std::nullopt},
      {"fourth token", {"/plugins [ 2 x", "6162", "]"}, std::nullopt},
      {"indented key line", {"\t/plugins [ 2", "6162", "]"}, std::nullopt},
      {"space indented key line", {" /plugins [ 2", "6162", "]"}, std::nullopt},
      {"longer key passed over",
       {"/pluginsFolder [ 2", "6566", "]", "/plugins [ 4", "433a5c50", "]"},
       "C:\\P"},
      {"first key line only", {"/plugins [ 2 x", "6162", "]", "/plugins [ 2", "6364", "]"}, std::nullopt},
      {"second digit not hex", {"/plugins [ 1", "1g", "]"}, "\x01"},
      {"first digit not hex", {"/plugins [ 1", "g1", "]"}, std::nullopt},
      {"sign is no digit", {"/plugins [ 1", "-1", "]"}, std::nullopt},
      {"upper and lower case", {"/plugins [ 3", "aBAbFF", "]"}, "\xab\xab\xff"},
      {"NUL and high bytes", {"/plugins [ 3", "00c3bc", "]"}, "\0\xc3\xbc"s},
      {"no key", {"/loadAdditionalPlugins 1"}, std::nullopt},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed read must leave the caller's string as it was, so a marker text is set first and
    // expected back.
    std::string bytes = "unchanged";
    const bool ok = ReadPrefsHexString(c.lines, "plugins", bytes);
    ASSERT_EQ(ok, c.expected.has_value());
    EXPECT_EQ(bytes, c.expected.value_or("unchanged"));
  }
}

// Index 0 is indented and index 1 has a longer first token, so the key line is index 2, even
// though it has no bracket. The boolean read accepts index 1 because it matches by prefix.
TEST(PrefsReader, KeyLineNeedsTheExactFirstTokenWhileTheBooleanTakesAnyPrefix) {
  const PrefsLines lines = {"  /plugins [ 1", "/pluginsFolder 1", "/plugins 0", "/plugins [ 4"};
  std::size_t lineNum = 99;
  ASSERT_TRUE(FindPrefsKeyLine(lines, "plugins", lineNum));
  EXPECT_EQ(lineNum, 2u);
  bool value = false;
  ASSERT_TRUE(ReadPrefsBool(lines, "plugins", value));
  EXPECT_TRUE(value);  // from /pluginsFolder, the first line starting with the key
  // "/plug" begins three of these lines but equals no first token.
  EXPECT_FALSE(FindPrefsKeyLine(lines, "plug", lineNum));
  EXPECT_FALSE(FindPrefsKeyLine({}, "plugins", lineNum));
}

TEST(PrefsReader, HexToBytesAppendsAndKeepsWhatWasDecodedBeforeABadPair) {
  std::string bytes = "x";
  EXPECT_TRUE(HexToBytes("4142", bytes));
  EXPECT_EQ(bytes, "xAB");
  // 43 is decoded to C and appended, then zz stops the decoding, so 44 is not reached. The output
  // is therefore changed even on failure, unlike that of ReadPrefsHexString.
  EXPECT_FALSE(HexToBytes("43zz44", bytes));
  EXPECT_EQ(bytes, "xABC");
}

// Runs of separators and those at either end give no empty tokens. Vertical tab, form feed, CR and
// the bytes of UTF-8 letters stay inside their token.
TEST(PrefsReader, SplitsOnlyAtSpacesAndTabs) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"/plugins [ 4", {"/plugins", "[", "4"}},
      {"\t a\t\tb  c ", {"a", "b", "c"}},
      {"", {}},
      {" \t \t", {}},
      {"a\vb\fc\rd", {"a\vb\fc\rd"}},
      {"\xc3\xbc \xc3\xa4", {"\xc3\xbc", "\xc3\xa4"}},
  };
  for (const auto& [line, tokens] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(SplitPrefsLine(line), tokens);
  }
}

// LF ends a line, and a CR directly before it is dropped with it. A CR elsewhere is content, also
// at the end of a file without a final LF. Text after the last LF counts as a line, but an LF at
// the very end adds no empty one.
TEST(PrefsReader, ReadsFileLinesWithoutTheirLineEnds) {
  const test::TempFolder folder;
  const auto file = folder.path() / "Adobe Illustrator Prefs";
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"/a 1\r\n/b 0\n\tc\r\n", {"/a 1", "/b 0", "\tc"}},
      {"last line open", {"last line open"}},
      {"cr\rinside\r\n", {"cr\rinside"}},
      {"ends in cr\r", {"ends in cr\r"}},
      {"\n", {""}},
      {"\r\n\r\nx", {"", "", "x"}},
  };
  for (const auto& [content, expected] : cases) {
    SCOPED_TRACE(content);
    test::WriteFile(file, content);
    // The old entry must be gone afterwards: the read replaces the list instead of appending to
    // it.
    PrefsLines lines = {"old"};
    EXPECT_TRUE(ReadFileLines(file, lines));
    EXPECT_EQ(lines, expected);
  }

  PrefsLines lines;
  test::WriteFile(file, "");
  // An empty file counts as a failed read, just like a missing one.
  EXPECT_FALSE(ReadFileLines(file, lines));
  EXPECT_FALSE(ReadFileLines(folder.path() / "missing", lines));
  EXPECT_FALSE(ReadFileLines(folder.path(), lines));  // a folder has no lines
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kestrin
