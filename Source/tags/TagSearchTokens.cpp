/*
 * Turns search text into tokens in three passes: split at separators and operator characters, join
 * ":" with its name, then glue the words of an An+B argument together. The order matters, since
 * the last pass recognises selectors by the names the second one builds. Canonicalising is a
 * separate step over the finished list, and brings names to the spelling the operator table is
 * searched by.
 */
#include "tags/TagSearchTokens.h"

#include "tags/TagSearchTables.h"
#include "tags/TagText.h"

namespace {

// A lone ":" has no row in the table, yet its fallback class is ":", so it counts as an operator
// here too.
bool IsOperatorCharacter(char32_t c) { return !IsWordToken(std::u32string_view(&c, 1)); }

TokenList SplitTokens(std::u32string_view text) {
  TokenList tokens;
  std::u32string word;
  auto endWord = [&] {
    if (!word.empty()) tokens.push_back(std::move(word));
    // A moved-from string has an unspecified value, so it is emptied before the next word starts.
    word.clear();
  };
  for (char32_t c : text) {
    if (c == U',' || c == U' ') {
      endWord();
    } else if (IsOperatorCharacter(c)) {
      endWord();
      tokens.emplace_back(1, c);
    } else {
      word.push_back(c);
    }
  }
  endWord();
  return tokens;
}

TokenList JoinColons(TokenList tokens) {
  TokenList joined;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // In "a::b" the first ":" is followed by another ":", not a word, and is dropped; the second
    // joins into ":b".
    if (tokens[i] != U":") {
      joined.push_back(std::move(tokens[i]));
    } else if (i + 1 < tokens.size() && IsWordToken(tokens[i + 1])) {
      joined.push_back(U":" + tokens[i + 1]);
      ++i;
    }
    // A ":" before an operator, or at the end, is dropped.
  }
  return joined;
}

bool TakesAnPlusB(std::u32string_view token) {
  return token == U":nthChild" || token == U":nthOfType" || token == U":globalNthOfType";
}

// After "<nth selector> ( first-word", the words up to the next operator
// become one token.
TokenList GatherAnPlusB(TokenList tokens) {
  // For ":nthChild(row, 2n + 1)" the states run: selector, "(", "row" kept as its own token, then
  // "2n", "+" and "1" gathered until ")" closes them as "2n+1".
  enum class State { Scan, AfterSelector, AfterParen, Gathering };
  TokenList out;
  State state = State::Scan;
  std::u32string gathered;
  for (std::u32string& token : tokens) {
    switch (state) {
      case State::Scan:
        if (TakesAnPlusB(token)) state = State::AfterSelector;
        out.push_back(std::move(token));
        break;
      case State::AfterSelector:
        state = token == U"(" ? State::AfterParen : State::Scan;
        gathered.clear();
        out.push_back(std::move(token));
        break;
      case State::AfterParen:
        state = IsWordToken(token) ? State::Gathering : State::Scan;
        if (state == State::Scan) gathered.clear();
        out.push_back(std::move(token));
        break;
      case State::Gathering:
        if (IsWordToken(token)) {
          gathered += token;
        } else {
          state = State::Scan;
          // With a single word, as in ":nthChild(row)", nothing was gathered and no empty token is
          // added.
          if (!gathered.empty()) out.push_back(std::move(gathered));
          gathered.clear();
          out.push_back(std::move(token));
        }
        break;
    }
  }
  return out;
}

}  // namespace

TokenList TokenizeTagSearch(std::u32string_view text) {
  return GatherAnPlusB(JoinColons(SplitTokens(text)));
}

TokenList CanonicalizeTokens(const TokenList& tokens) {
  std::vector<std::u32string> loweredRows;
  loweredRows.reserve(TagSearchOperators.size());
  // Lowered once here rather than again for every token; index i matches row i of
  // TagSearchOperators.
  for (const vpToken& row : TagSearchOperators) loweredRows.push_back(HostLowerCase(row.token));

  TokenList canonical;
  canonical.reserve(tokens.size());
  for (const std::u32string& token : tokens) {
    std::u32string lowered = HostLowerCase(token);
    for (size_t row = 0; row < loweredRows.size(); ++row) {
      if (loweredRows[row] == lowered) {
        // The table lookup is case-sensitive, so ":firstoftype" would miss its row unless the
        // mixed-case spelling is restored.
        lowered = TagSearchOperators[row].token;
        break;
      }
    }
    canonical.push_back(std::move(lowered));
  }
  return canonical;
}
