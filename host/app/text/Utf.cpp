/*
 * Converts text between UTF-8 and UTF-16 and lower-cases it. Pure ASCII is copied unit by unit;
 * other text goes through the utf8 library, with invalid input replaced first. Lower-casing
 * decodes to whole code points, maps each one and encodes the result again.
 */
#include "text/Utf.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <iterator>

#include <locale.h>
#include <utf8.h>

namespace hostapp {

namespace {

// Eight bytes a step: the texts a plug-in reads are mostly ASCII.
bool IsAscii(std::string_view bytes) {
  size_t i = 0;
  uint64_t high = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // A byte outside ASCII has its top bit set, and OR never clears it, so one mask test at the
    // end covers the whole text. The memcpy lets the text start at any alignment.
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ull) == 0;
}

}  // namespace

bool IsValidUtf8Text(std::string_view bytes) { return IsAscii(bytes) || utf8::is_valid(bytes.begin(), bytes.end()); }

std::u16string Utf8ToUtf16(std::string_view bytes) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  std::string valid;
  // utf8to16 throws on invalid input, so the bad sequences are replaced beforehand.
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid));
  std::u16string units;
  utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  return units;
}

namespace {

std::u32string DecodeUtf16(std::u16string_view units) {
  std::u32string code_points;
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of `i` passes
      // over the second half.
      code_points += 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A surrogate without its partner; utf8::append would throw on it.
      code_points += 0xFFFD;
    } else {
      code_points += u;
    }
  }
  return code_points;
}

std::u16string EncodeUtf16(std::u32string_view code_points) {
  std::u16string units;
  for (char32_t c : code_points) {
    if (c >= 0x10000) {
      // Undoes the decoding: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower bits
      // 0x200 give DE00.
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return units;
}

locale_t Utf8Locale() {
  // Made once and kept, so the mapping doesn't depend on the process's own locale.
  static locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view units) {
  bool ascii = true;
  for (char16_t u : units) ascii = ascii && u < 0x80;
  if (ascii) return std::string(units.begin(), units.end());
  std::string bytes;
  for (char32_t c : DecodeUtf16(units)) utf8::append(c, std::back_inserter(bytes));
  return bytes;
}

std::u16string LowerCase(std::u16string_view units) {
  std::u32string code_points = DecodeUtf16(units);
  for (char32_t& c : code_points) c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale()));
  return EncodeUtf16(code_points);
}

}  // namespace hostapp
