// How tag texts are named, checksummed and normalised.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "KitSuites.h"
#include "common/ArtId.h"
#include "tags/TagNameCommands.h"
#include "tags/TagStorage.h"
#include "tags/TagText.h"

namespace {

TEST(TagNames, ChecksumStartsAt80000000WithoutFinalInversion) {
  EXPECT_EQ(ComputeCrc32("abc"), 0xCA659850u);
  // With no bytes to process, the start value comes back unchanged, which also fixes the name of
  // the empty tag.
  EXPECT_EQ(ComputeCrc32(""), 0x80000000u);
  // The same 32 bits read as signed: 3395655760 - 4294967296 = -899311536.
  EXPECT_EQ(static_cast<int32_t>(ComputeCrc32("abc")), -899311536);
  EXPECT_EQ(MakeTagName("abc"), "_v_tag_ca659850");
  EXPECT_EQ(MakeTagName(""), "_v_tag_80000000");
  // Zero-padded to eight digits whatever the checksum.
  for (const char* text : {"a", "foo", "row1", "x-y-z", "é"}) {
    const std::string name = MakeTagName(text);
    // Seven characters of prefix and eight digits.
    EXPECT_EQ(name.size(), 15u) << text;
    EXPECT_TRUE(IsTagName(name)) << text;
  }
}

// The checksum reads several bytes a step (sixteen by carry-less multiplying
// where the processor has it, eight by tables, the tail one by one); it must
// agree with the plain byte-at-a-time definition for every length and
// alignment.
uint32_t BytewiseCrc32(std::string_view bytes) {
  uint32_t crc = 0x80000000u;
  for (char byte : bytes) {
    // Without the cast, a negative char would be sign-extended and disturb the upper 24 bits as
    // well.
    crc ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc;
}

TEST(TagNames, ChecksumAgreesWithTheBytewiseDefinitionOnRandomTexts) {
  // The fixed seed yields the same texts on every run, so a failure can be repeated from the start
  // and length it prints.
  std::mt19937 random(7);
  std::string buffer(300, '\0');
  for (char& c : buffer) c = static_cast<char>(random());
  for (int round = 0; round < 2000; ++round) {
    // Starts 0 to 15 cover each offset within a sixteen-byte block. The furthest byte reached is
    // below 15 + 199 = 214, well inside the buffer of 300.
    const size_t start = random() % 16;
    const size_t length = random() % 200;
    const std::string_view text(buffer.data() + start, length);
    ASSERT_EQ(ComputeCrc32(text), BytewiseCrc32(text)) << "start " << start << ", length " << length;
  }
}

TEST(TagNames, ProgramTagNamesAreThePrefixAndEightHexDigits) {
  // Digits of either case are recognised, although MakeTagName writes lower case; the prefix, in
  // contrast, must match exactly.
  for (const char* name : {"_v_tag_ca659850", "_v_tag_CA659850", "_v_tag_00000000", "_v_tag_aBcDeF09"}) {
    EXPECT_TRUE(IsTagName(name)) << name;
    EXPECT_TRUE(IsTagName(std::string_view(name))) << name;
  }
  for (const char* name : {"_v_tag_12345678x", "_v_tag_1234567", "_v_tag_1234567g", "_v_tax_12345678",
                           "v_tag_123456789", "", "_v_tag_", "_V_TAG_12345678", "_v_tag_1234 678",
                           "_v_tag_\x80" "1234567"}) {
    EXPECT_FALSE(IsTagName(name)) << name;
    EXPECT_FALSE(IsTagName(std::string_view(name))) << name;
  }
}

TEST(TagNames, SeriesNamesAppendTheNumber) {
  EXPECT_EQ(SeriesTagName("Row", 1), "Row1");
  EXPECT_EQ(SeriesTagName("Row", -1), "Row-1");
  EXPECT_EQ(SeriesTagName("", 0), "0");
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has no
  // literal of its own.
  EXPECT_EQ(SeriesTagName("r", -2147483647 - 1), "r-2147483648");
}

TEST(TagNames, NameSplittingDropsEmptyRuns) {
  EXPECT_EQ(SplitText(U"Big Red, small,, x y z", U","),
            (std::vector<std::u32string>{U"Big Red", U" small", U" x y z"}));
  // An empty text still gives one empty piece, whereas a text of nothing but separators gives
  // none. Spaces around the pieces are kept.
  EXPECT_EQ(SplitText(U"", U","), (std::vector<std::u32string>{U""}));
  EXPECT_EQ(SplitText(U",,", U","), (std::vector<std::u32string>{}));
  EXPECT_EQ(HyphenateWords(U"  x y   z "), U"x-y-z");
  EXPECT_EQ(HyphenateWords(U"   "), U"");
  EXPECT_EQ(HyphenateWords(U""), U"");
}

struct NormalizeCase {
  const char* text;
  const char* normalized;
};

TEST(TagNormalizing, ReservedRunsBecomeOneUnderscoreThenTheHostLowerCases) {
  testing_support::KitSuites kit;
  // A reserved run adds no underscore after one already there: "a_ b" becomes "a_b", and in "_ _"
  // the space disappears between two typed underscores. Typed underscores are never merged, so
  // "a__b" stays, and a tab is not reserved.
  const NormalizeCase cases[] = {
      {"Foo Bar", "foo_bar"}, {"a  b", "a_b"},   {"a_ b", "a_b"},   {" x", "_x"},       {"(Red)", "_red_"},
      {"A:B", "a_b"},         {"a__b", "a__b"},  {"", ""},          {"a{b}c", "a_b_c"}, {"a,+*b", "a_b"},
      {"x|y&z~w", "x_y_z_w"}, {"<a>!^$", "_a_"}, {"_ _", "__"},     {"ÉTÉ été", "été_été"},
      {"tab\there", "tab\there"},
  };
  for (const NormalizeCase& c : cases) EXPECT_EQ(NormalizeTagText(c.text), c.normalized) << c.text;
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal; as a plain C string it would end at the embedded
  // zero byte.
  EXPECT_EQ(NormalizeTagText("a\0b"s), "a_b");
  EXPECT_EQ(NormalizeTagText("\0evil"s), "_evil");
  EXPECT_EQ(NormalizeTagText("x \0\0y"s), "x_y");
}

}  // namespace
