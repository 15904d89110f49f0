#pragma once
// Conversions between the host's UTF-16 strings and UTF-8 byte texts.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hostapp {

// Short ASCII texts (most tag values and names) are checked inline, by
// two loads that overlap where the text is shorter than both.
bool IsValidUtf8Text(std::string_view bytes);
inline bool IsShortAscii(std::string_view bytes) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  if (n >= 8) {
    uint64_t first = 0, last = 0;
    std::memcpy(&first, p, 8);
    std::memcpy(&last, p + n - 8, 8);
    return ((first | last) & 0x8080808080808080ull) == 0;
  }
  if (n >= 4) {
    uint32_t first = 0, last = 0;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    return ((first | last) & 0x80808080u) == 0;
  }
  if (n == 0) return true;
  return ((static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
           static_cast<unsigned char>(p[n - 1])) & 0x80) == 0;
}
inline bool IsValidUtf8(std::string_view bytes) {
  return (bytes.size() <= 16 && IsShortAscii(bytes)) || IsValidUtf8Text(bytes);
}
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// Simple one-to-one lower-case mapping of every character.
std::u16string LowerCase(std::u16string_view units);

}  // namespace hostapp
