#pragma once
// Conversions between the host's UTF-16 strings and UTF-8 byte texts.
#include <string>
#include <string_view>

namespace hostapp {

// Short ASCII texts (most tag values and names) are checked inline.
bool IsValidUtf8Text(std::string_view bytes);
inline bool IsValidUtf8(std::string_view bytes) {
  if (bytes.size() <= 16) {
    unsigned char high = 0;
    for (char c : bytes) high |= static_cast<unsigned char>(c);
    if (high < 0x80) return true;
  }
  return IsValidUtf8Text(bytes);
}
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// Simple one-to-one lower-case mapping of every character.
std::u16string LowerCase(std::u16string_view units);

}  // namespace hostapp
