#pragma once
// Text conversions of the tag subsystem. Tag texts travel as UTF-8 bytes;
// the search language works on UTF-32. Lower-casing goes through the host,
// so that a search word and a stored tag text are lower-cased alike.
#include <string>
#include <string_view>

// Invalid UTF-8 sequences become U+FFFD.
std::u32string Utf8ToUtf32(std::string_view bytes);
// Code points that are not Unicode scalar values become U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// The host's lower-case mapping of a UTF-8 text (conversion id 1 both
// ways); ASCII texts are lower-cased here, the same way. When the host
// cannot do it the text comes back unchanged.
std::string HostLowerCase(std::string_view utf8);
std::u32string HostLowerCase(std::u32string_view text);
