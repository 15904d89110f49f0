// Cutting text into template tokens and the fitting search over them.
#include <gtest/gtest.h>

#include "text/TextTemplates.h"

namespace {

using TextTemplate::templateToken;

// Checks the cutting of text into tokens and the search over those tokens directly, without a host
// or document. The cutter gives each token a name, a type and its source text; the search matches
// names but answers with positions in the joined texts.
TEST(TextTemplate, CuttingTextIntoTokens) {
  // The texts of the tokens, joined in order, give the input back, so no character is lost or
  // doubled. Empty input yields no tokens.
  const struct {
    std::u32string text;
    TemplateTokens tokens;
  } cases[] = {
      {U"", {}},
      {U"Dear {{name}}, see ((page)).",
       {{U"Dear ", 0, U"Dear "},
        {U"name", 1, U"{{name}}"},
        {U", see ", 0, U", see "},
        {U"page", 2, U"((page))"},
        {U".", 0, U"."}}},
      {U"{{a {{b}} c}}", {{U"a {{b", 1, U"{{a {{b}}"}, {U" c}}", 0, U" c}}"}}},
      {U"{{{x}}", {{U"{x", 1, U"{{{x}}"}}},
      {U"{{}}", {{U"{{}}", 0, U"{{}}"}}},  // plain once the parentheses are looked for
      {U"{{a\rb}}", {{U"{{a\rb}}", 0, U"{{a\rb}}"}}},
      {U"{{a\x2028" U"b}}", {{U"{{a\x2028" U"b}}", 0, U"{{a\x2028" U"b}}"}}},
      {U"((a {{b}} c))", {{U"((a ", 0, U"((a "}, {U"b", 1, U"{{b}}"}, {U" c))", 0, U" c))"}}},
      {U"{{x}}{{x}}", {{U"x", 1, U"{{x}}"}, {U"x", 1, U"{{x}}"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TokenizeTemplate(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(TextTemplate, TheFittingSearchFindsNamesThatContainTheText) {
  // The texts are 3, 3, 1 and 8 long, so they start at 0, 3, 6 and 7. "nam" matches inside "name"
  // and yields the whole of "Ann": position 3, length 3.
  const TemplateTokens tokens = {
      {U"ab ", 0, U"ab "}, {U"name", 1, U"Ann"}, {U" ", 0, U" "}, {U"page", 2, U"((page))"}};
  // Plain tokens are never found, as "ab" shows, and mode 0 finds nothing. Flag "n" makes the
  // search a regular expression; a malformed one such as "(" counts as no match.
  const struct {
    std::u32string search;
    std::string flags;
    int32_t mode;
    bool found;
    uint64_t position, length;
  } cases[] = {
      {U"nam", "", 1, true, 3, 3},   {U"nam", "", 2, false, 0, 0}, {U"ag", "", 3, true, 7, 8},
      {U"ab", "", 3, false, 0, 0},   {U"ag", "", 0, false, 0, 0},  {U"^p.g", "n", 2, true, 7, 8},
      {U"NAME", "i", 3, false, 0, 0},  // compiled without options
      {U"(", "n", 3, false, 0, 0},
  };
  for (const auto& c : cases) {
    uint64_t position = 0, length = 0;
    EXPECT_EQ(FindInTemplateTokens(tokens, c.search, c.flags, c.mode, position, length), c.found)
        << std::string(c.search.begin(), c.search.end()) << " mode " << c.mode;
    if (c.found) {
      EXPECT_EQ(position, c.position);
      EXPECT_EQ(length, c.length);
    }
  }
}

}  // namespace
