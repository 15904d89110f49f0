#include "tags/ArtId.h"

#include <array>

#include "core/Suites.h"

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t ComputeCrc32(std::string_view bytes) {
  uint32_t crc = 0x80000000u;
  for (char byte : bytes) crc = (crc >> 8) ^ kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF];
  return crc;
}

std::string_view ArtIdReader::UuidTextOf(AIArtHandle art) {
  AIUUID uuid;
  if (sAIUUID->GetArtUUID(art, &uuid) != kNoErr) return {};
  if (sAIUUID->UUIDToString(&uuid, text_.Ref()) != kNoErr) return {};
  const char* bytes = nullptr;
  size_t length = 0;
  if (sAIUnicodeString->GetAsBytes(text_.Ref(), kAIUTF8NamedCharacterEncoding, &bytes, &length) != kNoErr) return {};
  return std::string_view(bytes, length);
}

int32_t ArtIdReader::IdOf(AIArtHandle art) {
  const std::string_view text = UuidTextOf(art);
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
