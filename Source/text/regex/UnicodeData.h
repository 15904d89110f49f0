#pragma once
// The Unicode data the engine takes from ICU: simple case folding and the
// character properties that \p{...} names.
#include <string>
#include <string_view>
#include <vector>

#include "text/regex/CharSet.h"

namespace regex {

// Simple (single code point) case folding; a code point without a mapping folds to itself.
char32_t Fold(char32_t c);
// The set with the folding of every member added: a folded input code point is in it
// exactly when some member folds to the same code point.
CharSet WithFoldings(const CharSet& set);
// Every member replaced by its folding.
CharSet Folded(const CharSet& set);
// Code points that fold to themselves.
const CharSet& FoldFixedPoints();

struct PropertySet {
  CharSet chars;
  std::vector<std::u32string> strings;  // sequences of two or more code points
};

// \p{name} or \p{name=value}; exact names and aliases only. Properties of
// strings are looked up only when allowed. False for an unknown name or value.
bool LookupProperty(std::u32string_view name, std::u32string_view value, bool hasValue, bool allowStrings,
                    PropertySet& out);

// Identifier characters of group names.
bool IsIdStart(char32_t c);
bool IsIdContinue(char32_t c);

}  // namespace regex
