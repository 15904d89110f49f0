#include "tags/TagSearchTables.h"

const std::vector<vpToken> TagSearchOperators = {
    {U"(", 0, false},
    {U")", 0, false},
    {U"|", 5, true},
    {U"&", 7, true},
    {U"~", 8, true},
    {U"<", 8, true},
    {U">", 8, true},
    {U"!", 9, false},
    {U"^", 10, false},
    {U"$", 10, false},
    {U":nthChild", 12, true},
    {U":firstOfType", 12, false},
    {U":lastOfType", 12, false},
    {U":nthOfType", 12, true},
    {U":siblingBefore", 12, false},
    {U":siblingAfter", 12, false},
    {U":parent", 12, false},
    {U":children", 12, false},
    {U":lastChild", 12, false},
    {U":firstChild", 12, false},
    {U":ancestors", 12, false},
    {U":descendants", 12, false},
    {U":leaves", 12, false},
    {U":globalNthOfType", 12, true},
    {U":globalFirstOfType", 12, false},
    {U":globalLastOfType", 12, false},
};

// A pair must be allowed from both sides: "^" accepts "~" before it, but "~" lacks "^" after it,
// so "a~^b" is refused.
const std::vector<TokenToCheck> TagSearchTokenRules = {
    {U" ", U" (|&~<>!^$", U" )|&~<>", true, true},
    {U"(", U":(|&~<>!^$", U" :(!^$", true, false},
    {U")", U" )", U")|&~<>", false, true},
    {U"|&", U" )", U" :(!^$", false, false},
    {U"~<>", U" ", U" :(", false, false},
    {U"!", U"(|&~<>", U" :(^$", true, false},
    {U"^$", U"(|&~<>!", U" ", true, false},
    {U":", U"(|&~<>!", U"(", true, false},
};

namespace {

const vpToken kWordRow{U" ", 0, false};
const vpToken kUnknownNameRow{U":", 0, false};

}  // namespace

const vpToken& FindOperator(std::u32string_view token, const std::vector<vpToken>& table) {
  // Must come first: front() below has no meaning on an empty token.
  if (token.empty()) return kWordRow;
  for (const vpToken& row : table) {
    if (row.token == token) return row;
  }
  return token.front() == U':' ? kUnknownNameRow : kWordRow;
}

// The row's first character is the class, so ":parent" and an unknown ":foo" both give ":".
char32_t ClassCharacter(std::u32string_view token) { return FindOperator(token).token.front(); }
