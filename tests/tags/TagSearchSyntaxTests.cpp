// The search language before any document is read: tokens, their
// canonical form, the syntax check and the An+B expressions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KitSuites.h"
#include "tags/AnPlusB.h"
#include "tags/TagSearchTokens.h"
#include "tags/TagSearchValidation.h"
#include "tags/TagText.h"

namespace {

std::vector<std::string> Utf8(const TokenList& tokens) {
  std::vector<std::string> out;
  for (const auto& token : tokens) out.push_back(Utf32ToUtf8(token));
  return out;
}

// Stops before canonicalising, so the cases see the spelling exactly as typed.
std::vector<std::string> Tokens(const std::string& search) { return Utf8(TokenizeTagSearch(Utf8ToUtf32(search))); }

// Canonical forms and validity are checked with the kit's suites in place, while the plain token
// and An+B tests run without a kit.
class TagSearchSyntax : public testing::Test {
 protected:
  std::vector<std::string> Canonical(const std::string& search) {
    return Utf8(CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search))));
  }
  // Validation takes canonical tokens, so the order of the three stages matters.
  bool Valid(const std::string& search) { return ValidateTokens(CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)))); }

  testing_support::KitSuites kit;
};

struct TokenCase {
  const char* search;
  std::vector<std::string> tokens;
};

TEST(TagSearchTokens, SplitJoinAndGather) {
  // Spaces and commas end a token, but a tab stays inside one. A colon with no name after it
  // vanishes, so "::children" keeps one colon and ":(" only the parenthesis. Within the
  // parentheses of an nth operator, what follows the first name is gathered with its separators
  // removed: "2n + 1" becomes "2n+1" and "2,n" becomes "2n".
  const TokenCase cases[] = {
      {"a,b", {"a", "b"}},
      {"a b", {"a", "b"}},
      {"frame & !hidden", {"frame", "&", "!", "hidden"}},
      {"(logo|badge)&!:children(hidden)",
       {"(", "logo", "|", "badge", ")", "&", "!", ":children", "(", "hidden", ")"}},
      {"::children(a)", {":children", "(", "a", ")"}},
      {":(a)", {"(", "a", ")"}},
      {"a:", {"a"}},
      {":", {}},
      {" , ,, ", {}},
      {"a\tb", {"a\tb"}},
      {"a+b*{c}", {"a+b*{c}"}},
      {":nthChild(row, 2n + 1)", {":nthChild", "(", "row", "2n+1", ")"}},
      {":nthOfType(row -n +3)", {":nthOfType", "(", "row", "-n+3", ")"}},
      {":globalNthOfType(x,2,n)", {":globalNthOfType", "(", "x", "2n", ")"}},
      // Only the exact spellings gather; canonicalising comes later.
      {":NthChild(row, 2n + 1)", {":NthChild", "(", "row", "2n", "+", "1", ")"}},
      // A gathered text still open at the end is dropped.
      {":nthChild(row 2n", {":nthChild", "(", "row"}},
      {":nthChild row 2n", {":nthChild", "row", "2n"}},
      {"x>y>z", {"x", ">", "y", ">", "z"}},
      {"^pre|$fix", {"^", "pre", "|", "$", "fix"}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(Tokens(c.search), c.tokens) << c.search;
}

TEST_F(TagSearchSyntax, CanonicalFormLowerCasesAndSpellsOperatorsAsTheTable) {
  EXPECT_EQ(Canonical(":CHILDREN(Logo)"), (std::vector<std::string>{":children", "(", "logo", ")"}));
  // The operator gets its table spelling only after splitting, too late for gathering, so the
  // expression remains three tokens.
  EXPECT_EQ(Canonical(":NthChild(row, 2n + 1)"),
            (std::vector<std::string>{":nthChild", "(", "row", "2n", "+", "1", ")"}));
  EXPECT_EQ(Canonical(":GLOBALLASTOFTYPE(A)"), (std::vector<std::string>{":globalLastOfType", "(", "a", ")"}));
  EXPECT_EQ(Canonical("ÄÖ & Straße"), (std::vector<std::string>{"äö", "&", "straße"}));
  // A name missing from the operator table is merely lower-cased and keeps its colon.
  EXPECT_EQ(Canonical(":Unknown(X)"), (std::vector<std::string>{":unknown", "(", "x", ")"}));
}

TEST_F(TagSearchSyntax, CheckAcceptsAndRejectsByNeighbours) {
  // Unknown operators pass, as does :nthChild without an expression. " , " and ":" yield no tokens
  // at all, and an empty list counts as valid.
  const char* valid[] = {
      "a",          "a b",          "a > (b|c)",  "a ~ :parent(b)", "x > y > z",        "frame & !hidden",
      "!^tmp",      "!:children(a)", ":foo(a)",   "(a)",            "((a))|b",          "^a | $b & c",
      "a < b",      "!(a|b)",       "a & :nthChild(b, 2n+1)",       ":leaves(:children(a))", " , ", ":",
      "a | !^b",    "(!a)",         ":nthChild(a)",
  };
  for (const char* search : valid) EXPECT_TRUE(Valid(search)) << search;
  // Balanced counts are not enough: ")(" and "(a))(" have as many opening as closing parentheses
  // and still fail. The left side of > must be a plain name, so "(a|b) > c" is refused although "a
  // > (b|c)" is valid.
  const char* invalid[] = {
      "()",  "!!a", "a|",  "|a",   "^(a)",  "a:b",       ")(",       "((a)",  "(a|b) > c", ":children(a) > b",
      "a)",  "a(",  "!",   "^",    "^$a",   ":children", "a & & b",  "a ~",   "a !b",      "^a:children(b)",
      "(a))(", "& a", "a|)", "!)",
  };
  for (const char* search : invalid) EXPECT_FALSE(Valid(search)) << search;
}

// A and B are expected values even where accepted is false, because a refused text still leaves
// what was read up to that point.
struct AnPlusBCase {
  const char* text;
  bool accepted;
  int32_t A;
  int32_t B;
};

TEST(AnPlusB, ReadsLikeAStreamAndRejectsOtherCharacters) {
  // A bare n counts as 1, but a sign without digits reads as 0, so "-n+3" gives A 0 and B 3. In
  // "5-3" the 5 becomes B and the rest is ignored. "2nx" is refused with A already 2, and a number
  // beyond 32 bits is refused and leaves 0.
  const AnPlusBCase cases[] = {
      {"2n+1", true, 2, 1},   {"n", true, 1, 0},       {"3", true, 0, 3},     {"2n-1", true, 2, -1},
      {"-1n+3", true, -1, 3}, {"-n+3", true, 0, 3},    {"+n", true, 0, 0},    {"2N+1", true, 2, 1},
      {"odd", false, 0, 0},   {"even", false, 0, 0},   {"2nx", false, 2, 0},  {"x", false, 0, 0},
      {"", true, 0, 0},       {"5-3", true, 0, 5},     {"-", true, 0, 0},     {"--1", true, 0, 0},
      {"n+", true, 1, 0},     {"2n5-", true, 2, 5},    {"nn", false, 1, 0},   {" 1", false, 0, 0},
      {"2147483647", true, 0, 2147483647},           {"-2147483648", true, 0, -2147483647 - 1},
      {"2147483648", false, 0, 0},                   {"99999999999999999999n", false, 0, 0},
      {"3n+99999999999", false, 3, 0},
  };
  for (const AnPlusBCase& c : cases) {
    // Starting from 7, a value no case expects, shows that the parser writes both outputs even for
    // empty or refused text.
    int32_t A = 7, B = 7;
    EXPECT_EQ(ParseAnPlusB(Utf8ToUtf32(c.text), A, B), c.accepted) << c.text;
    EXPECT_EQ(A, c.A) << c.text;
    EXPECT_EQ(B, c.B) << c.text;
  }
}

TEST(AnPlusB, PositionsMatchOnlyForNonNegativeSteps) {
  // A position matches when it equals A*k+B for some k of zero or more: 5 is 2*2+1. With A -1 and
  // B 3, positions 3, 2 and 1 match, while 4 would need k to be -1.
  EXPECT_TRUE(MatchesAnPlusB(5, 2, 1));
  EXPECT_FALSE(MatchesAnPlusB(4, 2, 1));
  EXPECT_TRUE(MatchesAnPlusB(3, -1, 3));
  EXPECT_TRUE(MatchesAnPlusB(1, -1, 3));
  EXPECT_FALSE(MatchesAnPlusB(4, -1, 3));
  // With A zero there is no step to divide by, and only the position equal to B matches.
  EXPECT_TRUE(MatchesAnPlusB(2, 0, 2));
  EXPECT_FALSE(MatchesAnPlusB(3, 0, 2));
  EXPECT_FALSE(MatchesAnPlusB(1, 2147483647, 2));
  // Position and B are equal, so k is 0 and even the smallest 32-bit step must match without
  // overflowing.
  EXPECT_TRUE(MatchesAnPlusB(2147483647, -2147483647 - 1, 2147483647));
}

TEST(TagText, Utf8RoundTripsAndReplacesMalformedBytes) {
  EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32("aé€😀")), "aé€😀");
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(Utf8ToUtf32("a\xff" "b"), U"a\uFFFDb");
  // A three-byte sequence cut short gives one replacement character for each byte present, not one
  // for the whole.
  EXPECT_EQ(Utf8ToUtf32("\xe2\x82"), U"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf32("\xc0\xaf"), U"\uFFFD\uFFFD");        // overlong
  EXPECT_EQ(Utf8ToUtf32("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
  // One past the last Unicode code point, so it is written as U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(Utf32ToUtf8(std::u32string(1, char32_t{0x110000})), "\xef\xbf\xbd");
}

}  // namespace
