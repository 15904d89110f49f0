#pragma once
// Conversions between the host's UTF-16 strings and UTF-8 byte texts.
#include <string>
#include <string_view>

namespace hostapp {

bool IsValidUtf8(std::string_view bytes);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// Simple one-to-one lower-case mapping of every character.
std::u16string LowerCase(std::u16string_view units);

}  // namespace hostapp
