#pragma once
// The text of a placed text file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostapp::import {

// UTF-8 (a byte-order mark dropped), or UTF-16 with its byte-order mark;
// nothing for bytes that are neither (invalid UTF-8, a lone surrogate)
// and for text past kMaxTextBytes. Line ends become "\r", the host's
// paragraph end.
std::optional<std::string> ReadPlainText(const std::vector<uint8_t>& bytes);
// The plain text of an RTF file's runs: groups of fonts, colours, styles
// and other destinations dropped, \par and \line as paragraph ends,
// \tab, \'hh (Windows-1252) and \uN escapes decoded. Nothing for a file
// that does not start with "{\rtf".
std::optional<std::string> ReadRtfText(const std::vector<uint8_t>& bytes);

}  // namespace hostapp::import
