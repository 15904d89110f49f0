#pragma once
// Text helpers of the panel events.
#include "sdk/UnicodeString.h"

// Percent-encodes blanks, "%" and every non-ASCII character (as UTF-8);
// everything else passes unchanged.
ai::UnicodeString PercentEncode(const ai::UnicodeString& text);

// The text between <name> and </name>, "no_match" without an opening tag,
// the rest of the text when the closing tag is missing or comes first.
ai::UnicodeString ExtractTagText(const ai::UnicodeString& text, const ai::UnicodeString& name);
