#pragma once
// The evaluation behind a tag search: the text is tokenized, canonicalised
// and checked, the document is indexed once, and the tokens are evaluated
// with operator precedence into one operand whose ids become the art list.
#include <cstdint>
#include <string>
#include <vector>

#include "tags/SearchIndex.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchOperators.h"
#include "tags/TagSearchTokens.h"

// Limits that keep any search from holding the host for long: the search
// text, the work of all operations together and the ids held by waiting
// operands.
struct SearchLimits {
  size_t maxSearchBytes = 256 * 1024;
  uint64_t maxSteps = 100'000'000;
  uint64_t maxPendingIds = 8'000'000;
};
extern const SearchLimits kSearchLimits;

// Fills a word's operand from the index.
void ResolveTokenSet(tokenSet& operand, SearchIndex& index);

struct Evaluation {
  tokenSet result;
  bool overLimit = false;  // stopped early; the result is unresolved
};
// `strictGrouping` keeps the right grouping of equal precedences for
// "|" and "&" too; without it chains of them are applied as they come
// (unless a binary ":" name could reach past its parentheses), which gives
// the same sets with fewer operands waiting.
Evaluation EvaluateTokens(const TokenList& tokens, SearchIndex& index, const SearchLimits& limits = kSearchLimits,
                          bool strictGrouping = false);

ArtList TokenSetToArtList(const tokenSet& operand, const SearchIndex& index);
