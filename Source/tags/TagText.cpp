/*
 * Converts between UTF-8 and UTF-32 and lower-cases text, with the host doing the work for
 * anything beyond ASCII. Malformed input never fails a conversion: it turns into U+FFFD in either
 * direction. The UTF-32 form of lower-casing goes through UTF-8 and back, so it gets the same
 * replacements.
 */
#include "tags/TagText.h"

#include <algorithm>

#include "sdk/UnicodeString.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one sequence at `i`, advancing it; malformed input (overlong,
// surrogate, beyond U+10FFFF, truncated) yields U+FFFD for its first byte.
char32_t DecodeOne(std::string_view bytes, size_t& i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length = 0;
  char32_t c = 0;
  // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, so it is refused as
  // overlong and its two bytes give two U+FFFD.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // Checked before the loop so that it cannot read past the end of the text.
  if (i + length > bytes.size()) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[i + k]);
    if (!IsContinuation(byte)) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (byte & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

}  // namespace

std::u32string Utf8ToUtf32(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  // DecodeOne advances by at least one byte on every path, so the loop ends, and the text never
  // has more characters than there were bytes.
  for (size_t i = 0; i < bytes.size();) text.push_back(DecodeOne(bytes, i));
  return text;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values beyond the Unicode range have no valid UTF-8 form.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into the
    // second.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string HostLowerCase(std::string_view utf8) {
  // Unicode lower-casing maps ASCII only from A-Z to a-z: such texts need
  // no trip through the host.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string lowered(utf8);
    for (char& c : lowered) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
  }
  try {
    ai::UnicodeString text(utf8, kAIUTF8CharacterEncoding);
    text.toLower();
    return text.getInStdString(kAIUTF8CharacterEncoding);
  } catch (...) {
    // When the host's string code throws, the text comes back with its case unchanged.
    return std::string(utf8);
  }
}

std::u32string HostLowerCase(std::u32string_view text) { return Utf8ToUtf32(HostLowerCase(Utf32ToUtf8(text))); }
