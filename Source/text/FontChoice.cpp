/*
 * Finds installed fonts by walking the host's font list and asking each font for several kinds of
 * name, since the caller's text may match any of them. Both lookups go through FindFonts, which is
 * handed the name calls to try and compares the names as ai::UnicodeString values. PickFontStyle
 * then works on a list already found, such as a family's, and settles on one font by its style
 * name. The name calls are taken from sAIFont, so that suite must be acquired before a lookup.
 */
#include "text/FontChoice.h"

#include "core/Suites.h"
#include "sdk/UnicodeString.h"
#include "text/FontNames.h"

namespace {

using ByteNameCall = AIErr (*)(AIFontKey, char*, uint16_t);
using UnicodeNameCall = AIErr (*)(AIFontKey, AIUnicodeStringRef, AIBoolean);

// One name of a font: an 8-bit name (bytes) or a Unicode one (unicode, native).
struct NameCall {
  // An entry sets one of the two pointers: ReadName takes `bytes` when it is there and otherwise
  // relies on `unicode`. `native` counts for the Unicode call alone.
  ByteNameCall bytes = nullptr;
  UnicodeNameCall unicode = nullptr;
  bool native = false;
};

constexpr const char* kDefaultStyles[] = {"normal", "regular", "roman"};

bool ReadName(AIFontKey font, const NameCall& call, ai::UnicodeString& name) {
  try {
    if (call.bytes != nullptr) {
      std::string bytes;
      if (!ReadByteFontName(call.bytes, font, bytes)) return false;
      // 8-bit names arrive in the platform's encoding and must be converted before they can equal
      // a Unicode name.
      name = ai::UnicodeString(bytes, kAIPlatformCharacterEncoding);
      return true;
    }
    ai::UnicodeString text;
    if (call.unicode(font, text.Ref(), call.native) != kNoErr) return false;
    name = std::move(text);
    return true;
  } catch (...) {
    return false;
  }
}

bool SameName(const ai::UnicodeString& a, const ai::UnicodeString& b) { return a.canonicalCaseCompare(b) == 0; }

// Whether one of the font's names equals `wanted`; names that can't be read
// are not compared.
bool BearsName(AIFontKey font, const std::vector<NameCall>& calls, const ai::UnicodeString& wanted) {
  for (const NameCall& call : calls) {
    ai::UnicodeString name;
    if (ReadName(font, call, name) && SameName(name, wanted)) return true;
  }
  return false;
}

// Installed fonts bearing the name, in the host's order; the first only
// when `firstOnly`. A failure ends the walk with what was found.
std::vector<AIFontKey> FindFonts(const std::string& utf8, const std::vector<NameCall>& calls, bool firstOnly) {
  std::vector<AIFontKey> found;
  if (utf8.empty()) return found;
  try {
    const ai::UnicodeString wanted(utf8);
    ai_int32 count = 0;
    if (sAIFont->CountFonts(&count) != kNoErr) return found;
    for (ai_int32 i = 0; i < count; ++i) {
      AIFontKey font = nullptr;
      if (sAIFont->IndexFontList(i, &font) != kNoErr) break;
      if (!BearsName(font, calls, wanted)) continue;
      found.push_back(font);
      if (firstOnly) break;
    }
  } catch (...) {
  }
  return found;
}

}  // namespace

std::vector<AIFontKey> FindFontsByName(const std::string& name) {
  // Font order decides, not the order of the calls: a font that matches only by its UI name wins
  // over a later one that matches by its Unicode name.
  return FindFonts(name,
                   {{nullptr, sAIFont->GetFontNameUnicode, false},
                    {nullptr, sAIFont->GetFontNameUnicode, true},
                    {sAIFont->GetFullFontName},
                    {sAIFont->GetSystemFontName},
                    {sAIFont->GetUserFontUIName}},
                   true);
}

std::vector<AIFontKey> FindFontsByFamily(const std::string& family) {
  return FindFonts(family,
                   {{nullptr, sAIFont->GetFontFamilyNameUnicode, false},
                    {nullptr, sAIFont->GetFontFamilyNameUnicode, true},
                    {sAIFont->GetFontFamilyUIName}},
                   false);
}

AIFontKey PickFontStyle(const std::vector<AIFontKey>& fonts, const std::string& style) {
  if (fonts.empty()) return nullptr;
  const std::vector<NameCall> calls = {{nullptr, sAIFont->GetFontStyleNameUnicode, false},
                                       {nullptr, sAIFont->GetFontStyleNameUnicode, true},
                                       {sAIFont->GetFontStyleUIName}};
  // The first font with a default style, held back because a later font may still match exactly.
  // With Regular and Bold in the list, "bold" keeps Regular here but returns Bold, while "black"
  // ends with Regular.
  AIFontKey kept = nullptr;
  try {
    const ai::UnicodeString wanted(style);
    std::vector<ai::UnicodeString> defaults;
    for (const char* name : kDefaultStyles) defaults.emplace_back(name);
    for (AIFontKey font : fonts) {
      if (font == nullptr) continue;
      bool isDefault = false;
      for (const NameCall& call : calls) {
        ai::UnicodeString name;
        // A name that can't be read ends the walk.
        if (!ReadName(font, call, name)) return kept != nullptr ? kept : fonts.front();
        if (SameName(name, wanted)) return font;
        // One default name among the font's names is enough, so the flag is carried across the
        // calls.
        for (const ai::UnicodeString& d : defaults) isDefault = isDefault || SameName(name, d);
      }
      if (isDefault && kept == nullptr) kept = font;
    }
  } catch (...) {
  }
  return kept != nullptr ? kept : fonts.front();
}
