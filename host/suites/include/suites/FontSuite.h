#pragma once
// The installed fonts, in the host's order, and their names.
#include "suites/ATETypes.h"
#include "suites/ArtTypes.h"

constexpr const char* kAIFontSuite = "AI Font Suite";
constexpr ai_int32 kAIFontSuiteVersion = 1;

struct AIFontSuite {
  AIErr (*CountFonts)(ai_int32* count);
  // Errors: kNotFoundErr for an index out of range.
  AIErr (*IndexFontList)(ai_int32 index, AIFontKey* font);
  // The font's typeface index and style number.
  AIErr (*TypefaceAndStyleFromFontKey)(AIFontKey font, ai_int32* typeface, ai_int16* style);
  // Unicode names, into an existing string.
  AIErr (*GetFontNameUnicode)(AIFontKey font, AIUnicodeStringRef name, AIBoolean native);
  AIErr (*GetFontFamilyNameUnicode)(AIFontKey font, AIUnicodeStringRef name, AIBoolean native);
  AIErr (*GetFontStyleNameUnicode)(AIFontKey font, AIUnicodeStringRef name, AIBoolean native);
  // 8-bit names, NUL-terminated into a buffer of `capacity` bytes, as the
  // host keeps them (not necessarily UTF-8).
  AIErr (*GetFullFontName)(AIFontKey font, char* name, uint16_t capacity);
  AIErr (*GetSystemFontName)(AIFontKey font, char* name, uint16_t capacity);
  AIErr (*GetPostScriptFontName)(AIFontKey font, char* name, uint16_t capacity);
  AIErr (*GetFontFamilyUIName)(AIFontKey font, char* name, uint16_t capacity);
  AIErr (*GetFontStyleUIName)(AIFontKey font, char* name, uint16_t capacity);
  AIErr (*GetUserFontUIName)(AIFontKey font, char* name, uint16_t capacity);
  // Between font keys and the text engine's fonts.
  AIErr (*FontFromFontKey)(AIFontKey font, ATEFontRef* engineFont);
  AIErr (*FontKeyFromFont)(ATEFontRef engineFont, AIFontKey* font);
};
