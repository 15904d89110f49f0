/*
 * Changes the case of name texts and swaps their delimiter characters. The text is walked by UTF-8
 * character, with one length function deciding where a character ends, so a two-byte delimiter
 * such as "¦" is matched whole and other multi-byte characters are copied intact. Casing runs
 * before delimiter replacement, which keeps the inserted delimiter in its own letter case.
 */
#include "export/NameCasing.h"

#include "core/JsonFields.h"
#include "core/SharedUtilities.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether the character of `length` bytes at `text[at]` is one of `set`.
bool InSet(std::string_view text, size_t at, size_t length, std::string_view set) {
  const std::string_view character = text.substr(at, length);
  for (size_t i = 0; i < set.size();) {
    const size_t n = Utf8CharacterLength(set, i);
    if (set.substr(i, n) == character) return true;
    i += n;
  }
  return false;
}

}  // namespace

// Needs `at` inside the text. The result is at least 1, even for a stray or cut-off sequence, so
// loops that step by it move forward and stay within the text.
size_t Utf8CharacterLength(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return length;
}

std::string ToUpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string ToTitleCase(const std::string& text) {
  const std::string lower = ToLower(text);
  const std::string upper = ToUpperCase(text);
  std::string out = lower;
  bool afterLetter = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // The two versions differ just where there is a letter, so a digit counts as a break: "a1b"
    // gives "A1B".
    const bool letter = lower[i] != upper[i];
    if (letter && !afterLetter) out[i] = upper[i];
    afterLetter = letter;
  }
  return out;
}

std::string ApplyCase(const std::string& text, const std::string& mode) {
  const std::string lowered = ToLower(mode);
  if (lowered == "lower") return ToLower(text);
  if (lowered == "upper") return ToUpperCase(text);
  if (lowered == "title") return ToTitleCase(text);
  return text;
}

std::string ReplaceDelimiters(const std::string& name, std::string_view set, const std::string& delimiter) {
  if (name.empty() || set.empty() || delimiter.empty()) return name;
  std::string out;
  out.reserve(name.size());
  // Characters are replaced one for one and runs are not merged: "a - b" with "_" gives "a___b".
  for (size_t i = 0; i < name.size();) {
    const size_t n = Utf8CharacterLength(name, i);
    if (InSet(name, i, n, set)) out += delimiter;
    else out.append(name, i, n);
    i += n;
  }
  return out;
}

std::string ApplyCasingAndDelimiter(const std::string& value, const nlohmann::json& command) {
  std::string casing;
  ReadField(command, "casing", &casing);
  std::string delimiter;
  ReadField(command, "delimiter", &delimiter);
  return ReplaceDelimiters(ApplyCase(value, casing), kNameDelimiters, delimiter);
}

bool EndsWithCharacterOf(const std::string& text, std::string_view set) {
  if (text.empty()) return false;
  // Steps back over at most three continuation bytes to find the lead byte: for "a¦" it moves from
  // A6 to C2, whose length 2 reaches the end of the text.
  size_t start = text.size() - 1;
  while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4) --start;
  size_t length = Utf8CharacterLength(text, start);
  // The sequence found doesn't end with the text, so the bytes are malformed and the last one is
  // judged alone.
  if (start + length != text.size()) {
    start = text.size() - 1;
    length = 1;
  }
  return InSet(text, start, length, set);
}
