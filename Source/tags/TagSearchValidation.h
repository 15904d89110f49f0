#pragma once
// The syntax check of a token list.
#include "tags/TagSearchTokens.h"

// True when every token may stand where it stands (its neighbours on both
// sides, the first and the last token) and the parentheses balance. An
// empty list is valid.
bool ValidateTokens(const TokenList& tokens);
