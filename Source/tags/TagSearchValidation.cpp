/*
 * Checks a token list by reducing each token to its class character and testing it against the
 * rule table and its two neighbours. One pass also tracks parenthesis depth.
 */
#include "tags/TagSearchValidation.h"

#include "tags/TagSearchTables.h"

namespace {

// Several rows could claim a class; the last one that does wins.
const TokenToCheck* RuleOf(char32_t c) {
  const TokenToCheck* rule = nullptr;
  for (const TokenToCheck& row : TagSearchTokenRules) {
    if (row.chars.find(c) != std::u32string::npos) rule = &row;
  }
  return rule;
}

bool Allows(const std::u32string& classes, char32_t c) { return classes.find(c) != std::u32string::npos; }

}  // namespace

bool ValidateTokens(const TokenList& tokens) {
  std::vector<char32_t> classes;
  classes.reserve(tokens.size());
  for (const std::u32string& token : tokens) classes.push_back(ClassCharacter(token));

  long long depth = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    const char32_t c = classes[i];
    if (c == U'(') ++depth;
    if (c == U')') --depth;
    // Testing the final depth alone would let "a)|(b" through: it ends at 0 but dips to -1 at the
    // ")".
    if (depth < 0) return false;
    const TokenToCheck* rule = RuleOf(c);
    // A class that no row governs makes the whole list invalid.
    if (rule == nullptr) return false;
    if (i == 0 && !rule->canStart) return false;
    if (i + 1 == classes.size() && !rule->canEnd) return false;
    if (i > 0 && !Allows(rule->allowedBefore, classes[i - 1])) return false;
    if (i + 1 < classes.size() && !Allows(rule->allowedAfter, classes[i + 1])) return false;
  }
  return depth == 0;
}
