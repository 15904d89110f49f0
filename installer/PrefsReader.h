#pragma once
// Reader for the host's text preference file. It knows two value forms, a
// boolean and a hex-encoded byte string, and only keys that start a line:
//
//   /loadAdditionalPlugins 1
//   /plugins [ 4
//   	433a5c50
//   ]
//
// It never writes a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

using PrefsLines = std::vector<std::string>;

// Far above any real preference file.
inline constexpr std::uintmax_t kMaxPrefsFileBytes = std::uintmax_t{64} << 20;

// The file's lines without their line ends (LF, or CR LF). False when the file
// cannot be opened, holds no line, is not a regular file (after links) or is
// larger than kMaxPrefsFileBytes.
bool ReadFileLines(const std::filesystem::path& path, PrefsLines& lines);

// Tokens separated by spaces and TABs; empty pieces are dropped. Any other
// character, other white space included, belongs to a token.
std::vector<std::string> SplitPrefsLine(std::string_view line);

// Index of the first line that starts with "/" + key and whose first token is
// exactly that.
bool FindPrefsKeyLine(const PrefsLines& lines, std::string_view key, std::size_t& lineNum);

// "/key 1" or "/key 0". Only the start of the line is compared, so "/keyMore 1"
// counts too; lines with other than two tokens are passed over, and a first
// two-token line with another value ends the search as a failure.
bool ReadPrefsBool(const PrefsLines& lines, std::string_view key, bool& value);

// "/key [ N", then one-token hex lines up to "]" or any other kind of line;
// the joined hex text must hold exactly N bytes. `bytes` is only set on success.
bool ReadPrefsHexString(const PrefsLines& lines, std::string_view key, std::string& bytes);

// Appends one byte a pair of hex digits. A pair whose second character is not
// a hex digit gives its first digit alone; one whose first character is not a
// hex digit fails, leaving the bytes decoded before it in `bytes`.
bool HexToBytes(std::string_view hexStr, std::string& bytes);

}  // namespace kestrin
