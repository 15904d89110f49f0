#pragma once
// Splitting art names into tag texts.
#include <string>
#include <string_view>
#include <vector>

// The runs between delimiter characters, empty runs left out; a text
// without characters gives one empty run.
std::vector<std::u32string> SplitText(std::u32string_view text, std::u32string_view delimiters);
// The words of the text (split at spaces) joined with "-".
std::u32string HyphenateWords(std::u32string_view text);
