/*
 * Decodes a text file's bytes into one UTF-8 string whose paragraphs end in "\r". Plain text is
 * decoded as a whole, according to its byte-order mark, and then has its line ends rewritten. RTF
 * is walked once from front to back, with a stack of groups deciding which text is kept and every
 * character passing through one lambda. Both routes refuse oversized input before decoding and
 * check the number of paragraphs last.
 */
#include "import/TextContent.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "import/ImportLimits.h"
#include "text/Utf.h"

namespace hostapp::import {
namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// "\r\n", "\n" and "\r" each end one paragraph.
std::string ParagraphEnds(std::string_view text) {
  std::string out;
  // The output is never longer than the input, since bytes are copied, replaced or dropped one for
  // one.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the "\r" of a pair is dropped; its "\n" becomes the "\r" on the next turn. Comparing
    // bytes is enough in UTF-8, where the bytes of longer characters are all 0x80 or above.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return out;
}

// Every paragraph becomes one of the story's: a file of line ends alone
// would otherwise ask for millions.
std::optional<std::string> WithinParagraphLimit(std::string text) {
  if (static_cast<size_t>(std::count(text.begin(), text.end(), '\r')) > kMaxTextLines) return std::nullopt;
  return text;
}

void AppendCodePoint(std::string& out, uint32_t c) {
  std::u16string units;
  if (c >= 0x10000) {
    units = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
  } else {
    units = {static_cast<char16_t>(c)};
  }
  out += Utf16ToUtf8(units);
}

// Windows-1252's characters 0x80 to 0x9F; the rest is Latin-1.
uint32_t FromCp1252(uint8_t byte) {
  static constexpr uint16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  // The table starts at 0x80, so that byte reads entry 0, while 0xE9 lies outside it and is
  // returned unchanged.
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

}  // namespace

std::optional<std::string> ReadPlainText(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > kMaxTextBytes) return std::nullopt;
  // The size is tested first because a file of one byte, or none, has no second byte to compare.
  const bool le = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  const bool be = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
  if (le || be) {
    // UTF-16 comes in pairs of bytes, so an odd count means a cut or damaged file.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    // Starts at 2 to leave out the byte-order mark.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      // The bytes 41 00 in little-endian order and 00 41 in big-endian order both give 0x0041.
      units.push_back(static_cast<char16_t>(le ? bytes[i] | bytes[i + 1] << 8 : bytes[i] << 8 | bytes[i + 1]));
    }
    return WithinParagraphLimit(ParagraphEnds(Utf16ToUtf8(units)));
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // A zero byte is valid UTF-8, so it has to be looked for separately.
  if (!IsValidUtf8(text) || text.find('\0') != std::string_view::npos) return std::nullopt;
  return WithinParagraphLimit(ParagraphEnds(text));
}

std::optional<std::string> ReadRtfText(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > kMaxTextBytes) return std::nullopt;
  const std::string_view rtf(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!rtf.starts_with("{\\rtf")) return std::nullopt;
  static const std::set<std::string_view> kDestinations = {
      "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "footnote", "listtable",
      "listoverridetable", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "rsidtbl",
      "generator", "filetbl", "revtbl"};
  std::string out;
  // The bottom entry stands for the text outside all groups and is never popped, so back() is
  // valid even when the file closes more groups than it opens.
  std::vector<bool> skipping{false};  // per group: whether its text is dropped
  int skipAfterUnicode = 0;
  size_t i = 0;
  // The fallback count comes before the test for skipping, so a fallback character is used up in a
  // dropped group too.
  auto emit = [&](uint32_t c) {
    if (skipAfterUnicode > 0) {
      --skipAfterUnicode;
      return;
    }
    if (!skipping.back()) AppendCodePoint(out, c);
  };
  while (i < rtf.size()) {
    const char ch = rtf[i];
    if (ch == '{') {
      // The stack holds one entry more than the open groups, so 256 nested groups are accepted and
      // the next one refuses the file.
      if (skipping.size() > 256) return std::nullopt;
      // A group inherits its parent's state, so everything nested in a dropped group is dropped as
      // well.
      skipping.push_back(skipping.back());
      ++i;
    } else if (ch == '}') {
      if (skipping.size() > 1) skipping.pop_back();
      ++i;
    } else if (ch == '\\') {
      ++i;
      if (i >= rtf.size()) break;
      const char next = rtf[i];
      if (std::isalpha(static_cast<unsigned char>(next))) {
        const size_t start = i;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
        const std::string_view word = rtf.substr(start, i - start);
        std::string number;
        if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
          do number.push_back(rtf[i++]);
          while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])) && number.size() < 10);
        }
        // One space after a control word only ends the word; a second one is text.
        if (i < rtf.size() && rtf[i] == ' ') ++i;
        if (kDestinations.count(word) > 0) {
          // Marks the current group alone; its closing bracket pops the mark and the text after it
          // is kept again.
          skipping.back() = true;
        } else if (word == "par" || word == "line") {
          emit('\r');
        } else if (word == "tab") {
          emit('\t');
        } else if (word == "u" && !number.empty() && number != "-") {
          // A signed 16-bit value, negatives counting from 65536; writers
          // also give 32768 to 65535 as they are. Anything else names no character.
          const long value = std::stol(number);
          if (value < -32768 || value > 0xFFFF) {
            emit(kReplacementCharacter);
          } else {
            emit(static_cast<uint32_t>(value < 0 ? value + 65536 : value));
          }
          skipAfterUnicode = 1;
        }
      } else if (next == '\'') {
        if (i + 2 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rtf[i + 2]))) {
          emit(FromCp1252(static_cast<uint8_t>(std::stoi(std::string(rtf.substr(i + 1, 2)), nullptr, 16))));
          // Steps over the apostrophe and both hex digits.
          i += 3;
        } else {
          ++i;
        }
      } else if (next == '*') {
        // \* marks a destination that a reader may ignore if it doesn't know it; here such a group
        // is always dropped.
        skipping.back() = true;
        ++i;
      } else {
        if (next == '\\' || next == '{' || next == '}') emit(static_cast<uint8_t>(next));
        ++i;
      }
    } else {
      // Raw line breaks only lay out the RTF source; paragraphs come from \par and \line.
      if (ch != '\r' && ch != '\n') emit(static_cast<uint8_t>(ch) < 0x80 ? static_cast<uint8_t>(ch) : FromCp1252(ch));
      ++i;
    }
  }
  while (!out.empty() && out.back() == '\r') out.pop_back();
  // Paragraph ends at the tail have been removed by now, so they don't count towards the limit.
  return WithinParagraphLimit(std::move(out));
}

}  // namespace hostapp::import
