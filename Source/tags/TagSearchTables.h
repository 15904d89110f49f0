#pragma once
// The two program-wide tables of the tag-search language: its operators
// (precedence and arity) and the rules of which token may stand next to
// which. Both are built once when the module loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct vpToken {
  std::u32string token;
  uint64_t precedence = 0;  // the larger binds tighter
  bool binary = false;
};

// 26 rows: the parentheses, eight operator characters and 16 pseudo-selectors.
extern const std::vector<vpToken> TagSearchOperators;

struct TokenToCheck {
  std::u32string chars;          // class characters the rule governs
  std::u32string allowedBefore;  // classes the previous token may have
  std::u32string allowedAfter;   // classes the next token may have
  bool canStart = false;
  bool canEnd = false;
};

extern const std::vector<TokenToCheck> TagSearchTokenRules;

// The row of a token: its exact row in the table; else (":", 0, false) for
// any name beginning with ":", and (" ", 0, false) for words and the empty
// token.
const vpToken& FindOperator(std::u32string_view token, const std::vector<vpToken>& table = TagSearchOperators);

// " " for a word, the operator's character, ":" for every ":" name.
char32_t ClassCharacter(std::u32string_view token);
inline bool IsWordToken(std::u32string_view token) { return ClassCharacter(token) == U' '; }
