#pragma once
// Turning a tag-search text into tokens and bringing them to their
// canonical form.
#include <string>
#include <string_view>
#include <vector>

using TokenList = std::vector<std::u32string>;

// Splits at spaces and commas and around the operator characters, joins
// ":" with the word after it into a pseudo-selector name, and gathers the
// words after the first argument of the three nth selectors into one An+B
// token (":nthChild(row, 2n + 1)" gives ":nthChild", "(", "row", "2n+1", ")").
TokenList TokenizeTagSearch(std::u32string_view text);

// Lower-cases every token through the host; a token equal to an operator
// row (both lower-cased) takes the row's spelling (":NTHCHILD" gives
// ":nthChild").
TokenList CanonicalizeTokens(const TokenList& tokens);
