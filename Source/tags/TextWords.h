#pragma once
// Short texts read as whole words, for hashing and comparing tag texts
// without a call or a loop per byte.
#include <cstddef>
#include <cstdint>

namespace text_words {
// Eight bytes at any address, read in place by the function that reads
// them (so that its sanitizer setting holds). A packed struct is what both
// compilers take as unaligned; an aligned(1) typedef is not.
struct __attribute__((packed, may_alias)) UnalignedWord {
  uint64_t value;
};
}  // namespace text_words

// Up to eight bytes as one little-endian word, zero above them: one load
// where the eight bytes from `bytes` lie in one page (as a string search
// does, it may read past the text; the bytes past it are masked off, and
// the sanitizer is told not to check the load), else byte by byte. An
// empty text may have no bytes at all: it reads nothing.
__attribute__((no_sanitize_address)) inline uint64_t ShortWord(const char* bytes, size_t count) {
  constexpr uintptr_t kPage = 4096;
  // Two shifts, so that a count of eight keeps every bit and none keeps none.
  const uint64_t mask = ((uint64_t{1} << (4 * count)) << (4 * count)) - 1;
  if (count != 0 && (reinterpret_cast<uintptr_t>(bytes) & (kPage - 1)) <= kPage - 8) {
    return reinterpret_cast<const text_words::UnalignedWord*>(bytes)->value & mask;
  }
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return word;
}
