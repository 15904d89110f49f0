/*
 * Lets callers list the installed fonts and read their names. A font key is a number in the shape
 * of a pointer, the font's index in FontCatalog::Installed() plus one, so it must never be
 * dereferenced and needs no release. Functions that take a key turn it back with FontOf, which
 * also serves as their check that the key is good. Since a key is only a position, it means the
 * same font only while the catalog keeps its order.
 */
#include "suites/FontSuite.h"

#include <cstring>

#include "suites/SuiteSupport.h"
#include "text/Fonts.h"

namespace hostapp {
namespace {

// Font keys and engine fonts are the font's place in the list, plus one.
Font* FontOf(const void* key) {
  const auto id = reinterpret_cast<uintptr_t>(key);
  // Key 1 is the font at index 0, and zero is left free to mean no font. Without the test, zero
  // minus one would wrap to the largest index.
  return id == 0 ? nullptr : FontCatalog::Installed().At(id - 1);
}

AIFontKey KeyOf(size_t index) { return reinterpret_cast<AIFontKey>(index + 1); }

AIErr CountFonts(ai_int32* count) {
  HOST_FAULT(kAIFontSuite, "CountFonts");
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(FontCatalog::Installed().Count());
  return kNoErr;
}

AIErr IndexFontList(ai_int32 index, AIFontKey* font) {
  HOST_FAULT(kAIFontSuite, "IndexFontList");
  if (font == nullptr) return kBadParameterErr;
  // KeyOf makes a key from whatever index it is given, so the range has to be checked here. The
  // sign comes first, as a negative index would turn huge in the cast.
  if (index < 0 || static_cast<size_t>(index) >= FontCatalog::Installed().Count()) return kNotFoundErr;
  *font = KeyOf(static_cast<size_t>(index));
  return kNoErr;
}

AIErr TypefaceAndStyleFromFontKey(AIFontKey font, ai_int32* typeface, ai_int16* style) {
  HOST_FAULT(kAIFontSuite, "TypefaceAndStyleFromFontKey");
  if (FontOf(font) == nullptr) return kBadParameterErr;
  // Each font counts as a typeface of its own: the typeface number is the font's index, so key 5
  // gives 4, and the style is 0. Either out pointer may be null when the caller doesn't want that
  // half.
  if (typeface != nullptr) *typeface = static_cast<ai_int32>(reinterpret_cast<uintptr_t>(font) - 1);
  if (style != nullptr) *style = 0;
  return kNoErr;
}

// The member pointer says which name to copy, so the getters below differ only in the field they
// pass. Their native argument chooses between two fields of FontNames.
AIErr UnicodeName(AIFontKey font, AIUnicodeStringRef name, const std::u16string FontNames::*field) {
  const Font* f = FontOf(font);
  HostString* string = App().Strings().Resolve(name);
  if (f == nullptr || string == nullptr) return kBadParameterErr;
  MutableUnits(*string) = f->Names().*field;
  return kNoErr;
}

AIErr ByteName(AIFontKey font, char* name, uint16_t capacity, const std::string FontNames::*field) {
  const Font* f = FontOf(font);
  // A capacity of zero must be refused, not only because there is no room for the terminator:
  // capacity - 1 would be -1, which the cast below turns into a huge limit.
  if (f == nullptr || name == nullptr || capacity == 0) return kBadParameterErr;
  const std::string& bytes = f->Names().*field;
  // One byte is kept back for the terminator, so a capacity of 4 cuts "Serif" to "Ser". The limit
  // counts bytes, not characters, and a shortened name is still reported as success.
  const size_t copied = std::min(bytes.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(name, bytes.data(), copied);
  name[copied] = '\0';
  return kNoErr;
}

AIErr GetFontNameUnicode(AIFontKey font, AIUnicodeStringRef name, AIBoolean native) {
  HOST_FAULT(kAIFontSuite, "GetFontNameUnicode");
  return UnicodeName(font, name, native ? &FontNames::fontNameNative : &FontNames::fontName);
}

AIErr GetFontFamilyNameUnicode(AIFontKey font, AIUnicodeStringRef name, AIBoolean native) {
  HOST_FAULT(kAIFontSuite, "GetFontFamilyNameUnicode");
  return UnicodeName(font, name, native ? &FontNames::familyNative : &FontNames::family);
}

AIErr GetFontStyleNameUnicode(AIFontKey font, AIUnicodeStringRef name, AIBoolean native) {
  HOST_FAULT(kAIFontSuite, "GetFontStyleNameUnicode");
  return UnicodeName(font, name, native ? &FontNames::styleNative : &FontNames::style);
}

// Defines one getter for each byte name. The function's own name is turned into the string given
// to HOST_FAULT, so the two can't drift apart.
#define BYTE_NAME(Function, field)                              \
  AIErr Function(AIFontKey font, char* name, uint16_t capacity) { \
    HOST_FAULT(kAIFontSuite, #Function);                        \
    return ByteName(font, name, capacity, &FontNames::field);   \
  }

BYTE_NAME(GetFullFontName, fullName)
BYTE_NAME(GetSystemFontName, systemName)
BYTE_NAME(GetPostScriptFontName, postScriptName)
BYTE_NAME(GetFontFamilyUIName, familyUIName)
BYTE_NAME(GetFontStyleUIName, styleUIName)
BYTE_NAME(GetUserFontUIName, userUIName)

AIErr FontFromFontKey(AIFontKey font, ATEFontRef* engineFont) {
  // An engine font is the same number under another pointer type, so the conversion is a cast and
  // creates nothing to release.
  HOST_FAULT(kAIFontSuite, "FontFromFontKey");
  if (FontOf(font) == nullptr || engineFont == nullptr) return kBadParameterErr;
  *engineFont = reinterpret_cast<ATEFontRef>(font);
  return kNoErr;
}

AIErr FontKeyFromFont(ATEFontRef engineFont, AIFontKey* font) {
  HOST_FAULT(kAIFontSuite, "FontKeyFromFont");
  // FontOf takes a plain const void pointer, which lets it check engine fonts as well as font
  // keys.
  if (FontOf(engineFont) == nullptr || font == nullptr) return kBadParameterErr;
  *font = reinterpret_cast<AIFontKey>(engineFont);
  return kNoErr;
}

const AIFontSuite kSuite = {
    .CountFonts = CountFonts,
    .IndexFontList = IndexFontList,
    .TypefaceAndStyleFromFontKey = TypefaceAndStyleFromFontKey,
    .GetFontNameUnicode = GetFontNameUnicode,
    .GetFontFamilyNameUnicode = GetFontFamilyNameUnicode,
    .GetFontStyleNameUnicode = GetFontStyleNameUnicode,
    .GetFullFontName = GetFullFontName,
    .GetSystemFontName = GetSystemFontName,
    .GetPostScriptFontName = GetPostScriptFontName,
    .GetFontFamilyUIName = GetFontFamilyUIName,
    .GetFontStyleUIName = GetFontStyleUIName,
    .GetUserFontUIName = GetUserFontUIName,
    .FontFromFontKey = FontFromFontKey,
    .FontKeyFromFont = FontKeyFromFont,
};

}  // namespace

void PublishFontSuite(SuiteRegistry& registry) { registry.Publish(kAIFontSuite, kAIFontSuiteVersion, &kSuite); }

}  // namespace hostapp
