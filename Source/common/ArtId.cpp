#include "common/ArtId.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "core/Suites.h"

namespace {

// Slicing by eight: table k holds the checksum of a byte followed by k zero
// bytes, so eight bytes are folded in with eight independent look-ups.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (size_t t = 1; t < tables.size(); ++t) {
    for (uint32_t n = 0; n < 256; ++n) tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
  }
  return tables;
}

constexpr CrcTables kCrc = MakeCrcTables();

uint32_t LoadLittleEndian32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Bytes folded in by the tables, eight a step.
[[gnu::noinline]] uint32_t TableCrc32(uint32_t crc, const unsigned char* bytes, size_t left) {
  for (; left >= 8; left -= 8, bytes += 8) {
    const uint32_t low = LoadLittleEndian32(bytes) ^ crc;
    const uint32_t high = LoadLittleEndian32(bytes + 4);
    crc = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^ kCrc[4][low >> 24] ^
          kCrc[3][high & 0xFF] ^ kCrc[2][(high >> 8) & 0xFF] ^ kCrc[1][(high >> 16) & 0xFF] ^ kCrc[0][high >> 24];
  }
  if (left >= 4) {
    const uint32_t word = LoadLittleEndian32(bytes) ^ crc;
    crc = kCrc[3][word & 0xFF] ^ kCrc[2][(word >> 8) & 0xFF] ^ kCrc[1][(word >> 16) & 0xFF] ^ kCrc[0][word >> 24];
    left -= 4;
    bytes += 4;
  }
  for (; left > 0; --left, ++bytes) crc = (crc >> 8) ^ kCrc[0][(crc ^ *bytes) & 0xFF];
  return crc;
}

#if defined(__x86_64__) || defined(__i386__)
#define ZAVIK_CLMUL_CRC 1

// Carry-less multiplication: sixteen bytes a step are folded into a 128-bit
// remainder, which is then reduced to 32 bits (Barrett reduction). The
// constants are powers of x modulo the polynomial, bit-reflected. A tail of
// fewer than sixteen bytes is one more step: the remainder and the tail,
// with zeros in front (which change no checksum), make two whole blocks.
__attribute__((target("pclmul,sse2"))) uint32_t FoldedCrc32(uint32_t crc, const unsigned char* bytes, size_t left) {
  const __m128i fold = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);    // folding by 128 bits
  const __m128i reduce = _mm_set_epi64x(0, 0x163cd6124LL);               // 96 to 64 bits
  const __m128i barrett = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL);  // quotient, polynomial
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
  __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                            _mm_cvtsi32_si128(static_cast<int>(crc)));
  bytes += 16;
  left -= 16;
  for (; left >= 16; left -= 16, bytes += 16) {
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    x = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, fold, 0x00), _mm_clmulepi64_si128(x, fold, 0x11)), next);
  }
  if (left > 0) {
    // [16 zeros][remainder][tail], the last sixteen bytes of the text put in
    // first so that the remainder overwrites all of them but the tail.
    alignas(16) unsigned char blocks[48];
    _mm_store_si128(reinterpret_cast<__m128i*>(blocks), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(blocks + 16 + left),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + left - 16)));
    _mm_store_si128(reinterpret_cast<__m128i*>(blocks + 16), x);
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + left));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 + left));
    x = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(first, fold, 0x00), _mm_clmulepi64_si128(first, fold, 0x11)),
                      second);
  }
  x = _mm_xor_si128(_mm_clmulepi64_si128(x, fold, 0x10), _mm_srli_si128(x, 8));  // 128 to 64 bits
  x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32), reduce, 0x00));
  __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10), low32);
  x = _mm_xor_si128(x, _mm_clmulepi64_si128(t, barrett, 0x00));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
}

// Read once; a checksum taken before this is set uses the tables alone.
const bool kHasClmul = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") != 0;
}();
#endif

}  // namespace

uint32_t ComputeCrc32(std::string_view text) {
  constexpr uint32_t kStart = 0x80000000u;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
#ifdef ZAVIK_CLMUL_CRC
  if (text.size() >= 16 && kHasClmul) return FoldedCrc32(kStart, bytes, text.size());
#endif
  return TableCrc32(kStart, bytes, text.size());
}

std::string_view ArtIdReader::UuidTextOf(AIArtHandle art) {
  AIUUID uuid;
  if (sAIUUID->GetArtUUID(art, &uuid) != kNoErr) return {};
  return TextOfUuid(uuid);
}

std::string_view ArtIdReader::TextOfUuid(const AIUUID& uuid) {
  if (sAIUUID->UUIDToString(&uuid, text_.Ref()) != kNoErr) return {};
  const char* bytes = nullptr;
  size_t length = 0;
  if (sAIUnicodeString->GetAsBytes(text_.Ref(), kAIUTF8NamedCharacterEncoding, &bytes, &length) != kNoErr) return {};
  return std::string_view(bytes, length);
}

int32_t ArtIdReader::IdOf(AIArtHandle art) {
  AIUUID uuid;
  return sAIUUID->GetArtUUID(art, &uuid) == kNoErr ? IdOfUuid(uuid) : 0;
}

int32_t ArtIdReader::IdOfUuid(const AIUUID& uuid) {
  const std::string_view text = TextOfUuid(uuid);
  return text.empty() ? 0 : static_cast<int32_t>(ComputeCrc32(text));
}

std::string GetArtUuidString(AIArtHandle art) {
  try {
    ArtIdReader reader;
    return std::string(reader.UuidTextOf(art));
  } catch (...) {
    return {};
  }
}

int32_t GetArtId(AIArtHandle art) {
  try {
    ArtIdReader reader;
    return reader.IdOf(art);
  } catch (...) {
    return 0;
  }
}
