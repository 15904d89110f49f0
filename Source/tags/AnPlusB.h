#pragma once
// The An+B expressions of the nth selectors: a position p (from 1) matches
// when p = A*k + B for some integer k >= 0.
#include <cstdint>
#include <string_view>

// An optional sign and decimal digits, read the way a stream reads an
// integer: reading stops at the first character that cannot continue the
// number ("5-3" reads 5), and a text without a number reads 0 ("-", "--1").
// The empty text reads 0. Rejected: any character outside "+-0123456789",
// and a number beyond the signed 32-bit range. `value` is 0 on rejection.
bool ParseSignedInteger(std::string_view text, int32_t& value);

// "2n+1" gives (2, 1), "n" (1, 0), "3" (0, 3), "-n+3" (0, 3) (a lone sign
// reads 0). Letters are compared without case; "odd" and "even" are
// rejected. A and B keep what was read before a rejection.
bool ParseAnPlusB(std::u32string_view text, int32_t& A, int32_t& B);

// Whether position p matches A and B (B >= 0).
bool MatchesAnPlusB(int64_t p, int32_t A, int32_t B);
