/*
 * Loads a preference file into a vector of lines and answers each lookup by scanning that vector
 * from the top and splitting candidate lines into tokens. The lookups keep no state between calls,
 * so they can run in any order once ReadFileLines has succeeded. A hex value is read in stages:
 * find the key line, check its header, join the digit lines below it, compare their length with
 * the declared count, then decode. Failure is reported by a false result alone, without a reason.
 */
#include "PrefsReader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace kestrin {
namespace {

struct BoolToken {
  std::string_view text;
  bool value = false;
};

constexpr BoolToken kBoolTokens[] = {{"1", true}, {"0", false}};

std::string KeyToken(std::string_view key) { return "/" + std::string(key); }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A decimal count with an optional sign; reading stops at the first non-digit.
// Fails on a token that does not start with a number and on values outside
// 0 .. INT32_MAX.
bool ReadByteCount(std::string_view token, std::size_t& count) {
  std::size_t pos = 0;
  bool negative = false;
  // The sign is consumed whether it is plus or minus; a sign with no digit after it fails on the
  // next line.
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) negative = token[pos++] == '-';
  if (pos >= token.size() || !IsDecimalDigit(token[pos])) return false;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; pos < token.size() && IsDecimalDigit(token[pos]); ++pos) {
    value = value * 10 + (token[pos] - '0');
    // Checking after every digit keeps the sum far inside 64 bits: at most 2147483647 * 10 + 9 is
    // ever formed. So a digit string of any length is refused without overflow.
    if (value > kMax) return false;
  }
  // "-0" passes as 0, while "-4" is refused.
  if (negative && value != 0) return false;
  count = static_cast<std::size_t>(value);
  return true;
}

}  // namespace

bool ReadFileLines(const std::filesystem::path& path, PrefsLines& lines) {
  lines.clear();
  // Regular files only: a device never ends, a pipe may never answer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPrefsFileBytes) return false;
  std::ifstream inStream(path, std::ios::binary);
  if (!inStream) return false;
  std::string fileLine;
  std::uintmax_t read = 0;
  while (std::getline(inStream, fileLine)) {
    // The added 1 stands for the LF that getline removed, so a run of empty lines counts towards
    // the limit too.
    read += fileLine.size() + 1;
    if (read > kMaxPrefsFileBytes) return false;  // it grew while being read
    // The file has Windows line ends; a CR counts as part of the line end
    // only when a LF follows it.
    if (!inStream.eof() && !fileLine.empty() && fileLine.back() == '\r') fileLine.pop_back();
    lines.push_back(std::move(fileLine));
  }
  // An empty file fails, but one holding a single LF succeeds with one empty line.
  return !lines.empty();
}

std::vector<std::string> SplitPrefsLine(std::string_view line) {
  std::string spaced(line);
  // getline splits at one delimiter only, so TABs become spaces first. Runs of them then yield
  // empty pieces, which the loop drops.
  std::replace(spaced.begin(), spaced.end(), '\t', ' ');
  std::istringstream curStream(spaced);
  std::vector<std::string> tokens;
  std::string token;
  while (std::getline(curStream, token, ' ')) {
    if (!token.empty()) tokens.push_back(token);
  }
  return tokens;
}

bool FindPrefsKeyLine(const PrefsLines& lines, std::string_view key, std::size_t& lineNum) {
  const std::string keyToken = KeyToken(key);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& curLine = lines[index];
    if (!curLine.starts_with(keyToken)) continue;
    const std::vector<std::string> tokens = SplitPrefsLine(curLine);
    // The prefix test above is just a cheap filter. For the key "plugins" a line "/pluginsMore [
    // 4" passes it and is rejected here.
    if (!tokens.empty() && tokens.front() == keyToken) {
      lineNum = index;
      return true;
    }
  }
  return false;
}

bool ReadPrefsBool(const PrefsLines& lines, std::string_view key, bool& value) {
  const std::string keyToken = KeyToken(key);
  for (const std::string& curLine : lines) {
    if (!curLine.starts_with(keyToken)) continue;
    const std::vector<std::string> tokens = SplitPrefsLine(curLine);
    if (tokens.size() != 2) continue;
    const auto* match = std::find_if(std::begin(kBoolTokens), std::end(kBoolTokens),
                                     [&](const BoolToken& entry) { return entry.text == tokens[1]; });
    if (match == std::end(kBoolTokens)) return false;
    value = match->value;
    return true;
  }
  return false;
}

bool ReadPrefsHexString(const PrefsLines& lines, std::string_view key, std::string& bytes) {
  std::size_t lineNum = 0;
  if (!FindPrefsKeyLine(lines, key, lineNum)) return false;
  const std::vector<std::string> tokens = SplitPrefsLine(lines[lineNum]);
  // The bracket must stand apart: "/plugins [ 4" gives three tokens, "/plugins [4" only two and
  // fails.
  if (tokens.size() != 3 || tokens[1] != "[") return false;
  std::size_t count = 0;
  if (!ReadByteCount(tokens[2], count)) return false;

  std::string hexStr;
  for (std::size_t index = lineNum + 1; index < lines.size(); ++index) {
    const std::vector<std::string> curTokens = SplitPrefsLine(lines[index]);
    // A blank line or one with several tokens ends the value just as "]" does, so a missing "]" is
    // not an error in itself; the length check below decides.
    if (curTokens.size() != 1 || curTokens.front() == "]") break;
    hexStr += curTokens.front();
  }

  if (count == 0 && hexStr.empty()) {
    bytes.clear();
    return true;
  }
  // A count of 4 needs 8 digits, as in 433a5c50. The check also makes the length even, so the
  // decoder never meets a lone last digit from here.
  if (hexStr.size() != 2 * count) return false;
  // HexToBytes appends and may stop halfway, so it works on a local string and `bytes` stays
  // untouched on failure.
  std::string decoded;
  if (!HexToBytes(hexStr, decoded)) return false;
  bytes = std::move(decoded);
  return true;
}

bool HexToBytes(std::string_view hexStr, std::string& bytes) {
  bytes.reserve(bytes.size() + hexStr.size() / 2);
  for (std::size_t pos = 0; pos < hexStr.size(); pos += 2) {
    const int high = HexDigitValue(hexStr[pos]);
    if (high < 0) return false;
    // A missing second digit is treated like an invalid one: "5c5" gives 5 * 16 + 12 = 92, then 5.
    const int low = pos + 1 < hexStr.size() ? HexDigitValue(hexStr[pos + 1]) : -1;
    const int byte = low < 0 ? high : high * 16 + low;
    bytes.push_back(static_cast<char>(byte));
  }
  return true;
}

}  // namespace kestrin
