// "getFontList": every installed font with the names the host knows it by.

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "text/FontNames.h"

namespace {


using ByteNameCall = AIErr (*)(AIFontKey, char*, uint16_t);
using UnicodeNameCall = AIErr (*)(AIFontKey, AIUnicodeStringRef, AIBoolean);

// The twelve names in the order they are read.
struct FontNameKey {
  const char* key;
  ByteNameCall bytes = nullptr;
  UnicodeNameCall unicode = nullptr;
  bool native = false;
};

// An entry with one call reads an 8-bit name; the others leave `bytes` null and give a Unicode
// call. The pointers are copied from sAIFont each time, so the suite must be acquired by then.
std::vector<FontNameKey> NameKeys() {
  return {
      {"systemFontName", sAIFont->GetSystemFontName},
      {"fullFontName", sAIFont->GetFullFontName},
      {"postScriptFontName", sAIFont->GetPostScriptFontName},
      {"fontFamilyUIName", sAIFont->GetFontFamilyUIName},
      {"fontStyleUIName", sAIFont->GetFontStyleUIName},
      {"fontFamily", nullptr, sAIFont->GetFontFamilyNameUnicode, false},
      {"fontFamilyNative", nullptr, sAIFont->GetFontFamilyNameUnicode, true},
      {"fontStyle", nullptr, sAIFont->GetFontStyleNameUnicode, false},
      {"fontStyleNative", nullptr, sAIFont->GetFontStyleNameUnicode, true},
      {"fontName", nullptr, sAIFont->GetFontNameUnicode, false},
      {"fontNameNative", nullptr, sAIFont->GetFontNameUnicode, true},
      {"userFontUIName", sAIFont->GetUserFontUIName},
  };
}

// Only the Unicode branch is sure to give UTF-8. The 8-bit branch passes the host's bytes on as
// they are, hence the encoding check in GetFontList.
bool ReadName(AIFontKey font, const FontNameKey& name, std::string& text) {
  if (name.bytes != nullptr) return ReadByteFontName(name.bytes, font, text);
  return ReadUnicodeFontName(name.unicode, font, name.native, text);
}

}  // namespace

// Serialises a throwaway object only to see whether the JSON library throws, as it does on invalid
// UTF-8. A lone byte 0xE9, an accented e in Latin-1, gives false.
bool IsJsonEncodable(const std::string& text) {
  try {
    (void)json{{"inValue", text}}.dump();
    return true;
  } catch (...) {
    return false;
  }
}

std::string TeskUtilsPlugin::GetFontList(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getFontList", request);
  json fonts = json::array();
  const std::vector<FontNameKey> names = NameKeys();
  try {
    ai_int32 count = 0;
    if (sAIFont->CountFonts(&count) == kNoErr) {
      for (ai_int32 i = 0; i < count; ++i) {
        AIFontKey font = nullptr;
        if (sAIFont->IndexFontList(i, &font) != kNoErr) break;
        ai_int32 typeface = 0;
        ai_int16 style = 0;
        // The two numbers stay out of the reply; a failure here ends the list just as a failing
        // index does.
        if (sAIFont->TypefaceAndStyleFromFontKey(font, &typeface, &style) != kNoErr) break;
        json entry = json::object();
        for (const FontNameKey& name : names) {
          std::string text;
          // A name that can't be read or encoded costs only its own key, so the keys can differ
          // from font to font.
          if (ReadName(font, name, text) && IsJsonEncodable(text)) entry[name.key] = text;
        }
        // A font without one usable name is left out, so positions in the reply need not equal the
        // host's font indexes.
        if (!entry.empty()) fonts.push_back(std::move(entry));
      }
    }
  } catch (...) {
    // A failure ends the list; the fonts read so far stay.
  }
  reply["fontList"] = std::move(fonts);
  return DumpReply(reply);
}
