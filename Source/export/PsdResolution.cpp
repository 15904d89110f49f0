// ResolutionInfo of a PSD file. All offsets are 64-bit: the section and
// block lengths come from the file and may be anything.
#include <string_view>

#include "export/ResolutionPatching.h"

namespace {

// The 26 bytes of the fixed file header and the 4-byte length of the colour mode data after it,
// which is read at offset 26.
constexpr uint64_t kHeaderSize = 30;
constexpr uint16_t kResolutionInfoId = 1005;
constexpr uint64_t kResolutionInfoSize = 16;  // h res, two units, v res, two units
// The resolution is 16.16 fixed point, so its whole part has 16 bits.
constexpr uint32_t kLargestPsdResolution = 65535;

bool HasSignature(const Bytes& bytes, uint64_t at, std::string_view signature) {
  if (!FitsInside(bytes.size(), at, signature.size())) return false;
  for (size_t i = 0; i < signature.size(); ++i) {
    if (bytes[at + i] != static_cast<uint8_t>(signature[i])) return false;
  }
  return true;
}

// 5 gives 6, and 6 stays 6.
uint64_t RoundUpToEven(uint64_t n) { return n + (n & 1); }

enum class Search { Found, Missing, TooShort };

// The position of the ResolutionInfo data inside the section.
Search FindResolutionInfo(const Bytes& section, uint64_t& dataAt) {
  const uint64_t n = section.size();
  // Walks the blocks: signature (4 bytes), id (2), name length (1), name, padding, data size (4),
  // data. The loop condition keeps the id and the name length inside the section. With an empty
  // name at i = 0, the size is at 8 and the data at 12; a size of 16 puts the next block at 28.
  for (uint64_t i = 0; i + 8 < n;) {
    if (!HasSignature(section, i, "8BIM")) break;
    uint16_t id = 0;
    ReadBigEndian16(section, i + 4, id);
    const uint64_t nameLength = section[i + 6];
    // The name is padded together with its length byte: an empty name takes 2 bytes, one of three
    // characters 4.
    const uint64_t p = i + 6 + RoundUpToEven(nameLength + 1);
    uint32_t size = 0;
    if (!ReadBigEndian32(section, p, size)) break;
    if (id == kResolutionInfoId) {
      // A shorter block would have the next block's bytes overwritten.
      if (size < kResolutionInfoSize || !FitsInside(n, p + 4, kResolutionInfoSize)) return Search::TooShort;
      dataAt = p + 4;
      return Search::Found;
    }
    // Data is padded to even too. Each step moves on by at least 12 bytes, so the loop ends even
    // on sizes of 0, and a 32-bit size can't wrap the 64-bit sum.
    i = RoundUpToEven(p + 4 + size);
  }
  return Search::Missing;
}

bool Fail(std::string& error, const char* sentence) {
  error = sentence;
  return false;
}

}  // namespace

bool SetPsdResolution(const std::string& path, uint32_t dpi, std::string& error) {
  PatchFile file(path);
  if (!file.IsOpen()) return Fail(error, "Can't open a file");
  const uint64_t size = file.Size();
  Bytes header;
  if (size < kHeaderSize || !file.Read(0, kHeaderSize, header)) return Fail(error, "File size is less than 30 bytes");
  if (!HasSignature(header, 0, "8BPS")) return Fail(error, "File signature doesn't match");

  uint32_t colourModeLength = 0;
  ReadBigEndian32(header, 26, colourModeLength);
  // Where the length of the image resources stands; without colour mode data that is 30, and the
  // section itself starts at 34.
  const uint64_t r = kHeaderSize + colourModeLength;
  Bytes lengthField;
  if (!FitsInside(size, r, 4) || !file.Read(r, 4, lengthField))
    return Fail(error, "Image Resources Section offset is too large");
  uint32_t sectionLength = 0;
  ReadBigEndian32(lengthField, 0, sectionLength);
  Bytes section;
  // The length is checked against the file first, so a false one can't ask for a huge buffer.
  if (!FitsInside(size, r + 4, sectionLength) || !file.Read(r + 4, sectionLength, section))
    return Fail(error, "Image Resources Section is too large");

  uint64_t dataAt = 0;
  switch (FindResolutionInfo(section, dataAt)) {
    case Search::Missing:
      return Fail(error, "Can't find ResolutionInfo structure");
    case Search::TooShort:
      return Fail(error, "Can't write ResolutionInfo structure");
    case Search::Found:
      break;
  }
  // A larger value would lose its high bits in the shift below.
  if (dpi > kLargestPsdResolution) return Fail(error, "Resolution is too large for a PSD file");

  // From an offset in the section to one in the file. The vertical resolution follows 8 bytes on,
  // past the horizontal one and its two 2-byte units, which stay as they were written.
  const uint64_t h = r + 4 + dataAt;
  const uint64_t v = h + 8;
  if (!FitsInside(size, v, 4)) return Fail(error, "Can't write ResolutionInfo structure");
  Bytes fixed(4);
  // 300 dpi becomes 0x012C0000.
  WriteBigEndian32(fixed, 0, dpi << 16);
  if (!file.Write(h, fixed) || !file.Write(v, fixed)) return Fail(error, "Can't write ResolutionInfo structure");
  return true;
}
