/*
 * Encodes text for the panel events and picks tagged text out of a string. PercentEncode walks
 * UTF-16 units and writes UTF-8 bytes as escapes, while ExtractTagText is a plain search for
 * literal tags.
 */
#include "core/TextUtilities.h"

#include <cstdio>

namespace {

// The buffer holds exactly "%", two hex digits and the closing zero; the mask keeps a larger value
// from needing a third digit.
void AppendEscapedByte(std::string& out, unsigned byte) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%%%02x", byte & 0xFF);
  out += buffer;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

ai::UnicodeString PercentEncode(const ai::UnicodeString& text) {
  const std::u16string units = text.utf16();
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit == 32) {
      out += "%20";
    } else if (unit == 37) {
      out += "%25";
    } else if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      // For é (U+00E9) the two bytes are 0xC0 + 3 and 0x80 + 0x29, giving "%c3%a9".
      AppendEscapedByte(out, 0xC0 + (unit >> 6));
      AppendEscapedByte(out, 0x80 + (unit & 0x3F));
    } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      // A surrogate pair is one character: four UTF-8 bytes, not two
      // three-byte halves that no decoder accepts.
      const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      // For D83D DE00 the character is 0x1F600, written as "%f0%9f%98%80".
      AppendEscapedByte(out, 0xF0 + (c >> 18));
      AppendEscapedByte(out, 0x80 + ((c >> 12) & 0x3F));
      AppendEscapedByte(out, 0x80 + ((c >> 6) & 0x3F));
      AppendEscapedByte(out, 0x80 + (c & 0x3F));
      // The low half has been used, so the loop must step over it.
      ++i;
    } else {
      // Also takes a surrogate without its partner, which is encoded as a lone three-byte unit.
      AppendEscapedByte(out, 0xE0 + (unit >> 12));
      AppendEscapedByte(out, 0x80 + ((unit >> 6) & 0x3F));
      AppendEscapedByte(out, 0x80 + (unit & 0x3F));
    }
  }
  // The string holds just ASCII by now, so the platform encoding can't alter it.
  return ai::UnicodeString(out, kAIPlatformCharacterEncoding);
}

// Both searches start at the beginning and take the first match. In "<a>hi</a>" the tags are at 0
// and 5, so the text starts at 3 and is 5 - 0 - 3 = 2 long.
ai::UnicodeString ExtractTagText(const ai::UnicodeString& text, const ai::UnicodeString& name) {
  const ai::UnicodeString opening = ai::UnicodeString("<").append(name).append(ai::UnicodeString(">"));
  const ai::UnicodeString closing = ai::UnicodeString("</").append(name).append(ai::UnicodeString(">"));
  const size_t open = text.find(opening);
  if (open == ai::UnicodeString::npos) return ai::UnicodeString("no_match");
  const size_t close = text.find(closing);
  const size_t start = open + opening.length();
  // A missing or earlier closing tag wraps the count around, which takes
  // the rest of the text.
  return text.substr(start, close - open - opening.length());
}
