/*
 * Answers the engine's questions about characters from ICU's data. A property lookup first reduces
 * the name to ASCII, compares it exactly with the tables here or with ICU's own spellings, then
 * has ICU build a set that is copied into the engine's form. Case folding goes code point by code
 * point, and a list of all code points that folding changes is built on first use and shared by
 * the set operations. Those operations visit only members that change, so large sets stay cheap to
 * fold.
 */
#include "text/regex/UnicodeData.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <memory>

namespace regex {
namespace {

// ICU sets are C handles that must be released with uset_close; the deleter does it on every way
// out of a scope.
struct USetCloser {
  void operator()(USet* set) const { uset_close(set); }
};
using USetHandle = std::unique_ptr<USet, USetCloser>;

// Binary properties by their exact names and aliases.
struct BinaryName {
  // Names and aliases each get a row of their own, because lookup compares the whole string and
  // ignores neither case nor underscores.
  const char* name;
  UProperty property;
};
constexpr BinaryName kBinaryProperties[] = {
    {"ASCII_Hex_Digit", UCHAR_ASCII_HEX_DIGIT}, {"AHex", UCHAR_ASCII_HEX_DIGIT},
    {"Alphabetic", UCHAR_ALPHABETIC}, {"Alpha", UCHAR_ALPHABETIC},
    {"Bidi_Control", UCHAR_BIDI_CONTROL}, {"Bidi_C", UCHAR_BIDI_CONTROL},
    {"Bidi_Mirrored", UCHAR_BIDI_MIRRORED}, {"Bidi_M", UCHAR_BIDI_MIRRORED},
    {"Case_Ignorable", UCHAR_CASE_IGNORABLE}, {"CI", UCHAR_CASE_IGNORABLE},
    {"Cased", UCHAR_CASED},
    {"Changes_When_Casefolded", UCHAR_CHANGES_WHEN_CASEFOLDED}, {"CWCF", UCHAR_CHANGES_WHEN_CASEFOLDED},
    {"Changes_When_Casemapped", UCHAR_CHANGES_WHEN_CASEMAPPED}, {"CWCM", UCHAR_CHANGES_WHEN_CASEMAPPED},
    {"Changes_When_Lowercased", UCHAR_CHANGES_WHEN_LOWERCASED}, {"CWL", UCHAR_CHANGES_WHEN_LOWERCASED},
    {"Changes_When_NFKC_Casefolded", UCHAR_CHANGES_WHEN_NFKC_CASEFOLDED},
    {"CWKCF", UCHAR_CHANGES_WHEN_NFKC_CASEFOLDED},
    {"Changes_When_Titlecased", UCHAR_CHANGES_WHEN_TITLECASED}, {"CWT", UCHAR_CHANGES_WHEN_TITLECASED},
    {"Changes_When_Uppercased", UCHAR_CHANGES_WHEN_UPPERCASED}, {"CWU", UCHAR_CHANGES_WHEN_UPPERCASED},
    {"Dash", UCHAR_DASH},
    {"Default_Ignorable_Code_Point", UCHAR_DEFAULT_IGNORABLE_CODE_POINT}, {"DI", UCHAR_DEFAULT_IGNORABLE_CODE_POINT},
    {"Deprecated", UCHAR_DEPRECATED}, {"Dep", UCHAR_DEPRECATED},
    {"Diacritic", UCHAR_DIACRITIC}, {"Dia", UCHAR_DIACRITIC},
    {"Emoji", UCHAR_EMOJI},
    {"Emoji_Component", UCHAR_EMOJI_COMPONENT}, {"EComp", UCHAR_EMOJI_COMPONENT},
    {"Emoji_Modifier", UCHAR_EMOJI_MODIFIER}, {"EMod", UCHAR_EMOJI_MODIFIER},
    {"Emoji_Modifier_Base", UCHAR_EMOJI_MODIFIER_BASE}, {"EBase", UCHAR_EMOJI_MODIFIER_BASE},
    {"Emoji_Presentation", UCHAR_EMOJI_PRESENTATION}, {"EPres", UCHAR_EMOJI_PRESENTATION},
    {"Extended_Pictographic", UCHAR_EXTENDED_PICTOGRAPHIC}, {"ExtPict", UCHAR_EXTENDED_PICTOGRAPHIC},
    {"Extender", UCHAR_EXTENDER}, {"Ext", UCHAR_EXTENDER},
    {"Grapheme_Base", UCHAR_GRAPHEME_BASE}, {"Gr_Base", UCHAR_GRAPHEME_BASE},
    {"Grapheme_Extend", UCHAR_GRAPHEME_EXTEND}, {"Gr_Ext", UCHAR_GRAPHEME_EXTEND},
    {"Hex_Digit", UCHAR_HEX_DIGIT}, {"Hex", UCHAR_HEX_DIGIT},
    {"IDS_Binary_Operator", UCHAR_IDS_BINARY_OPERATOR}, {"IDSB", UCHAR_IDS_BINARY_OPERATOR},
    {"IDS_Trinary_Operator", UCHAR_IDS_TRINARY_OPERATOR}, {"IDST", UCHAR_IDS_TRINARY_OPERATOR},
    {"ID_Continue", UCHAR_ID_CONTINUE}, {"IDC", UCHAR_ID_CONTINUE},
    {"ID_Start", UCHAR_ID_START}, {"IDS", UCHAR_ID_START},
    {"Ideographic", UCHAR_IDEOGRAPHIC}, {"Ideo", UCHAR_IDEOGRAPHIC},
    {"Join_Control", UCHAR_JOIN_CONTROL}, {"Join_C", UCHAR_JOIN_CONTROL},
    {"Logical_Order_Exception", UCHAR_LOGICAL_ORDER_EXCEPTION}, {"LOE", UCHAR_LOGICAL_ORDER_EXCEPTION},
    {"Lowercase", UCHAR_LOWERCASE}, {"Lower", UCHAR_LOWERCASE},
    {"Math", UCHAR_MATH},
    {"Noncharacter_Code_Point", UCHAR_NONCHARACTER_CODE_POINT}, {"NChar", UCHAR_NONCHARACTER_CODE_POINT},
    {"Pattern_Syntax", UCHAR_PATTERN_SYNTAX}, {"Pat_Syn", UCHAR_PATTERN_SYNTAX},
    {"Pattern_White_Space", UCHAR_PATTERN_WHITE_SPACE}, {"Pat_WS", UCHAR_PATTERN_WHITE_SPACE},
    {"Quotation_Mark", UCHAR_QUOTATION_MARK}, {"QMark", UCHAR_QUOTATION_MARK},
    {"Radical", UCHAR_RADICAL},
    {"Regional_Indicator", UCHAR_REGIONAL_INDICATOR}, {"RI", UCHAR_REGIONAL_INDICATOR},
    {"Sentence_Terminal", UCHAR_S_TERM}, {"STerm", UCHAR_S_TERM},
    {"Soft_Dotted", UCHAR_SOFT_DOTTED}, {"SD", UCHAR_SOFT_DOTTED},
    {"Terminal_Punctuation", UCHAR_TERMINAL_PUNCTUATION}, {"Term", UCHAR_TERMINAL_PUNCTUATION},
    {"Unified_Ideograph", UCHAR_UNIFIED_IDEOGRAPH}, {"UIdeo", UCHAR_UNIFIED_IDEOGRAPH},
    {"Uppercase", UCHAR_UPPERCASE}, {"Upper", UCHAR_UPPERCASE},
    {"Variation_Selector", UCHAR_VARIATION_SELECTOR}, {"VS", UCHAR_VARIATION_SELECTOR},
    {"White_Space", UCHAR_WHITE_SPACE}, {"space", UCHAR_WHITE_SPACE},
    {"XID_Continue", UCHAR_XID_CONTINUE}, {"XIDC", UCHAR_XID_CONTINUE},
    {"XID_Start", UCHAR_XID_START}, {"XIDS", UCHAR_XID_START},
};

// Properties of strings, valid in the v mode only.
constexpr BinaryName kStringProperties[] = {
    {"Basic_Emoji", UCHAR_BASIC_EMOJI},
    {"Emoji_Keycap_Sequence", UCHAR_EMOJI_KEYCAP_SEQUENCE},
    {"RGI_Emoji_Modifier_Sequence", UCHAR_RGI_EMOJI_MODIFIER_SEQUENCE},
    {"RGI_Emoji_Flag_Sequence", UCHAR_RGI_EMOJI_FLAG_SEQUENCE},
    {"RGI_Emoji_Tag_Sequence", UCHAR_RGI_EMOJI_TAG_SEQUENCE},
    {"RGI_Emoji_ZWJ_Sequence", UCHAR_RGI_EMOJI_ZWJ_SEQUENCE},
    {"RGI_Emoji", UCHAR_RGI_EMOJI},
};

// Stops at the first non-ASCII character, leaving the part before it in out, so out counts only
// when the result is true. Empty text succeeds.
bool Ascii(std::u32string_view text, std::string& out) {
  out.clear();
  for (char32_t c : text) {
    if (c >= 128) return false;
    out += static_cast<char>(c);
  }
  return true;
}

// Adds the set's contents to whatever out already holds. ICU lists a set as items: a range of code
// points, reported with length 0, or a string in UTF-16.
void ReadSet(const USet* set, PropertySet& out) {
  const int32_t items = uset_getItemCount(set);
  std::vector<UChar> buffer(64);
  std::vector<CharSet::Range> ranges = out.chars.Ranges();
  for (int32_t i = 0; i < items; ++i) {
    UChar32 start = 0, end = 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uset_getItem(set, i, &start, &end, buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // On overflow ICU reports the length it needs, so a second call with a larger buffer
      // succeeds. The buffer keeps its new size for later items.
      buffer.resize(length + 1);
      status = U_ZERO_ERROR;
      length = uset_getItem(set, i, &start, &end, buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    }
    if (U_FAILURE(status)) continue;
    if (length == 0) {
      ranges.emplace_back(static_cast<char32_t>(start), static_cast<char32_t>(end));
      continue;
    }
    std::u32string text;
    for (int32_t k = 0; k < length;) {
      UChar32 c = 0;
      // U16_NEXT moves k itself, by one unit or by two for a surrogate pair: D83D DE00 becomes the
      // single code point 1F600.
      U16_NEXT(buffer.data(), k, length, c);
      text += static_cast<char32_t>(c);
    }
    // The length above counts UTF-16 units, so a string may still be one code point. It belongs
    // with the characters, which keeps every entry of strings at two or more.
    if (text.size() == 1) {
      ranges.emplace_back(text[0], text[0]);
    } else {
      out.strings.push_back(std::move(text));
    }
  }
  out.chars = CharSet::FromRanges(std::move(ranges));
}

// The meaning of value depends on the property: 1 for a binary property, a bit mask for the
// general category mask, a script code for scripts.
bool Apply(UProperty property, int32_t value, PropertySet& out) {
  UErrorCode status = U_ZERO_ERROR;
  USetHandle set(uset_openEmpty());
  uset_applyIntPropertyValue(set.get(), property, value, &status);
  if (U_FAILURE(status)) return false;
  ReadSet(set.get(), out);
  return true;
}

// ICU matches value names loosely; only the exact spellings of a value's names count.
bool ExactValue(UProperty property, const std::string& name, int32_t& value) {
  // For example, ICU accepts "lu" for the uppercase letters, but their names are spelled "Lu" and
  // "Uppercase_Letter", so the loop below refuses "lu".
  value = u_getPropertyValueEnum(property, name.c_str());
  if (value == UCHAR_INVALID_CODE) return false;
  // Choice 0 is the short name, 1 the long one, and higher numbers are further aliases. A missing
  // name comes back as null and is skipped rather than ending the search, since a value may lack a
  // short name but have a long one.
  for (int choice = 0; choice < 8; ++choice) {
    const char* spelled = u_getPropertyValueName(property, value, static_cast<UPropertyNameChoice>(choice));
    if (spelled != nullptr && name == spelled) return true;
  }
  return false;
}

// The mask form lets one name cover several categories: "L" gives the bits of all letter
// categories at once, "Lu" a single bit. The lookup must run first, as it fills in mask.
bool GeneralCategory(const std::string& name, PropertySet& out) {
  int32_t mask = 0;
  return ExactValue(UCHAR_GENERAL_CATEGORY_MASK, name, mask) && Apply(UCHAR_GENERAL_CATEGORY_MASK, mask, out);
}

// Script names are always resolved through UCHAR_SCRIPT, since both properties use the same codes;
// property only decides which characters are collected. With extensions, a character shared by
// several scripts belongs to each of them.
bool Script(UProperty property, const std::string& name, PropertySet& out) {
  int32_t script = 0;
  return ExactValue(UCHAR_SCRIPT, name, script) && Apply(property, script, out);
}

struct NamedProperty {
  const char* name;
  bool (*lookup)(const std::string& value, PropertySet& out);
};
// Only these names may take a value, so a binary property written with one, such as
// Alphabetic=Yes, finds no row and fails.
const NamedProperty kValuedProperties[] = {
    {"General_Category", GeneralCategory},
    {"gc", GeneralCategory},
    {"Script", [](const std::string& v, PropertySet& out) { return Script(UCHAR_SCRIPT, v, out); }},
    {"sc", [](const std::string& v, PropertySet& out) { return Script(UCHAR_SCRIPT, v, out); }},
    {"Script_Extensions", [](const std::string& v, PropertySet& out) { return Script(UCHAR_SCRIPT_EXTENSIONS, v, out); }},
    {"scx", [](const std::string& v, PropertySet& out) { return Script(UCHAR_SCRIPT_EXTENSIONS, v, out); }},
};

// Resolves a name without a value. The three names handled first have no row in the tables; what
// no table knows is tried as a general category, so \p{Lu} works alone while \p{Greek} fails and
// needs Script= or Script_Extensions=.
bool LoneName(const std::string& name, bool allowStrings, PropertySet& out) {
  if (name == "Any") {
    out.chars = CharSet::All();
    return true;
  }
  if (name == "ASCII") {
    out.chars = CharSet::Between(0, 0x7F);
    return true;
  }
  if (name == "Assigned") {
    PropertySet unassigned;
    // Assigned is everything outside category Cn, so the unassigned code points are collected and
    // the set is turned around.
    if (!Apply(UCHAR_GENERAL_CATEGORY_MASK, U_GC_CN_MASK, unassigned)) return false;
    out.chars = unassigned.chars.Complement();
    return true;
  }
  for (const BinaryName& entry : kBinaryProperties) {
    if (name == entry.name) return Apply(entry.property, 1, out);
  }
  // When strings are not allowed, a name such as RGI_Emoji falls through to the category lookup,
  // which does not know it, and is refused.
  if (allowStrings) {
    for (const BinaryName& entry : kStringProperties) {
      if (name == entry.name) return Apply(entry.property, 1, out);
    }
  }
  return GeneralCategory(name, out);
}

// Asks ICU about every code point in Unicode, which is why the result is kept by the function
// below.
std::vector<char32_t> ComputeNonFixed() {
  std::vector<char32_t> out;
  for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
    if (static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)) != c) out.push_back(c);
  }
  return out;
}

// Code points whose folding differs from themselves, in order.
const std::vector<char32_t>& NonFixed() {
  // Built on the first call, once even if several threads arrive together, and kept until the
  // program ends, so the returned reference stays valid.
  static const std::vector<char32_t> list = ComputeNonFixed();
  return list;
}

}  // namespace

char32_t Fold(char32_t c) {
  // ASCII is answered without calling ICU: A is 0x41 and 0x41 + 32 is 0x61, a. The result agrees
  // with ICU's default folding, which leaves out the special Turkic treatment of I.
  if (c < 128) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

namespace {

// Calls visit for each member that does not fold to itself, walking whichever is smaller:
// the set or the list of such code points.
template <typename Visit>
void ForEachChangingMember(const CharSet& set, Visit visit) {
  uint64_t members = 0;
  // Range ends are inclusive, hence the + 1: a to z counts 0x7A - 0x61 + 1 = 26.
  for (const CharSet::Range& r : set.Ranges()) members += r.second - r.first + 1;
  if (members <= NonFixed().size()) {
    for (const CharSet::Range& r : set.Ranges()) {
      for (char32_t c = r.first; c <= r.second; ++c) {
        if (Fold(c) != c) visit(c);
      }
    }
    return;
  }
  // For a set larger than the list, such as a negated class covering nearly all of Unicode, one
  // membership test per listed code point replaces folding every member.
  for (char32_t c : NonFixed()) {
    if (set.Contains(c)) visit(c);
  }
}

}  // namespace

// The original members stay. A set of only the Kelvin sign, U+212A, gains k, so an input K, folded
// to k before the test, is found in it.
CharSet WithFoldings(const CharSet& set) {
  std::vector<CharSet::Range> ranges = set.Ranges();
  ForEachChangingMember(set, [&](char32_t c) { ranges.emplace_back(Fold(c), Fold(c)); });
  return CharSet::FromRanges(std::move(ranges));
}

// Unlike WithFoldings, this drops the unfolded members: for A, a and 1, the changed part is A, its
// folding is a, and the result is a and 1.
CharSet Folded(const CharSet& set) {
  std::vector<CharSet::Range> changed, folds;
  ForEachChangingMember(set, [&](char32_t c) {
    changed.emplace_back(c, c);
    folds.emplace_back(Fold(c), Fold(c));
  });
  if (changed.empty()) return set;
  return set.Minus(CharSet::FromRanges(std::move(changed))).Union(CharSet::FromRanges(std::move(folds)));
}

// The complement of the list of changing code points, computed once. It holds a and 1 but not A.
const CharSet& FoldFixedPoints() {
  static const CharSet fixed = [] {
    std::vector<CharSet::Range> ranges;
    for (char32_t c : NonFixed()) ranges.emplace_back(c, c);
    return CharSet::FromRanges(std::move(ranges)).Complement();
  }();
  return fixed;
}

// Pass an empty out: results from ICU are added to it, while Any, ASCII and Assigned replace its
// characters. hasValue tells a lone name from one with an empty value, which is looked up as a
// value and not as a lone name.
bool LookupProperty(std::u32string_view name, std::u32string_view value, bool hasValue, bool allowStrings,
                    PropertySet& out) {
  std::string asciiName, asciiValue;
  if (!Ascii(name, asciiName) || !Ascii(value, asciiValue)) return false;
  if (!hasValue) return LoneName(asciiName, allowStrings, out);
  for (const NamedProperty& entry : kValuedProperties) {
    if (asciiName == entry.name) return entry.lookup(asciiValue, out);
  }
  return false;
}

bool IsIdStart(char32_t c) {
  return c == U'$' || c == U'_' || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_START);
}

// The underscore needs no test of its own here, because ID_Continue includes it while ID_Start
// does not. U+200C and U+200D are the zero-width non-joiner and joiner, which ECMAScript allows
// after the first character of an identifier.
bool IsIdContinue(char32_t c) {
  return c == U'$' || c == 0x200C || c == 0x200D || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_CONTINUE);
}

}  // namespace regex
