/*
 * Parses An+B text by splitting it at the first "n" and reading each side as a signed integer,
 * then tests positions against the resulting pair.
 */
#include "tags/AnPlusB.h"

#include <limits>
#include <string>

#include "tags/TagText.h"

bool ParseSignedInteger(std::string_view text, int32_t& value) {
  value = 0;
  if (text.find_first_not_of("+-0123456789") != std::string_view::npos) return false;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t magnitude = 0;
  // The limit is 2147483648, one above the int32_t maximum, so "-2147483648" is accepted while the
  // unsigned form is rejected after the loop. Testing at each digit also keeps the 64-bit
  // magnitude from overflowing.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return false;
  }
  const int64_t read = negative ? -magnitude : magnitude;
  if (read > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(read);
  return true;
}

bool ParseAnPlusB(std::u32string_view text, int32_t& A, int32_t& B) {
  A = 0;
  B = 0;
  std::string bytes = Utf32ToUtf8(text);
  for (char& c : bytes) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const size_t n = bytes.find('n');
  if (n == std::string::npos) return ParseSignedInteger(bytes, B);
  const std::string_view before = std::string_view(bytes).substr(0, n);
  if (before.empty()) {
    A = 1;
  } else if (!ParseSignedInteger(before, A)) {
    return false;
  }
  const std::string_view after = std::string_view(bytes).substr(n + 1);
  if (!after.empty() && !ParseSignedInteger(after, B)) return false;
  return true;
}

bool MatchesAnPlusB(int64_t p, int32_t A, int32_t B) {
  if (A == 0) return p == B;
  const int64_t k = (p - B) / A;  // truncates toward zero
  // Multiplying back rejects inexact divisions: p = 2 with 2n+3 gives k = -1 / 2 = 0, but 2 * 0 +
  // 3 is not 2.
  return k >= 0 && int64_t{A} * k + B == p;
}
