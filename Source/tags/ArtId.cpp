/*
 * Derives a 32-bit id for an art object from the text of its UUID. ArtIdReader asks the host for
 * the UUID, turns it into UTF-8 bytes and runs them through a table-driven checksum. The free
 * functions wrap a temporary reader and turn failures and exceptions into an empty string or 0.
 */
#include "tags/ArtId.h"

#include <array>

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
    // Each table pushes the previous table's entry through one more zero byte, so table t - 1 must
    // be complete first.
    for (uint32_t n = 0; n < 256; ++n) tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
  }
  return tables;
}

constexpr CrcTables kCrc = MakeCrcTables();

uint32_t LoadLittleEndian32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

uint32_t ComputeCrc32(std::string_view text) {
  uint32_t crc = 0x80000000u;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t left = text.size();
  for (; left >= 8; left -= 8, bytes += 8) {
    // The running checksum is 32 bits wide, so it mixes into the first four bytes only. The first
    // byte has seven more after it in the block, hence table 7.
    const uint32_t low = LoadLittleEndian32(bytes) ^ crc;
    const uint32_t high = LoadLittleEndian32(bytes + 4);
    crc = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^ kCrc[4][low >> 24] ^
          kCrc[3][high & 0xFF] ^ kCrc[2][(high >> 8) & 0xFF] ^ kCrc[1][(high >> 16) & 0xFF] ^ kCrc[0][high >> 24];
  }
  // A 36-byte text takes four rounds of eight and this one step of four, leaving nothing for the
  // byte loop.
  if (left >= 4) {  // a UUID text's last four bytes
    const uint32_t word = LoadLittleEndian32(bytes) ^ crc;
    crc = kCrc[3][word & 0xFF] ^ kCrc[2][(word >> 8) & 0xFF] ^ kCrc[1][(word >> 16) & 0xFF] ^ kCrc[0][word >> 24];
    left -= 4;
    bytes += 4;
  }
  for (; left > 0; --left, ++bytes) crc = (crc >> 8) ^ kCrc[0][(crc ^ *bytes) & 0xFF];
  return crc;
}

std::string_view ArtIdReader::UuidTextOf(AIArtHandle art) {
  AIUUID uuid;
  if (sAIUUID->GetArtUUID(art, &uuid) != kNoErr) return {};
  if (sAIUUID->UUIDToString(&uuid, text_.Ref()) != kNoErr) return {};
  const char* bytes = nullptr;
  size_t length = 0;
  if (sAIUnicodeString->GetAsBytes(text_.Ref(), kAIUTF8NamedCharacterEncoding, &bytes, &length) != kNoErr) return {};
  // The view refers to bytes obtained through text_, so it must be used or copied while the reader
  // lives and before its next read.
  return std::string_view(bytes, length);
}

int32_t ArtIdReader::IdOf(AIArtHandle art) {
  const std::string_view text = UuidTextOf(art);
  // Checksums with the top bit set become negative ids.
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
