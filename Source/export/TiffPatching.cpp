// Resolution and tag removal in a TIFF file's first image file directory.
#include "export/ResolutionPatching.h"

namespace {

constexpr uint64_t kLargestTiff = 4294967296;  // 32-bit offsets reach no further
// An entry is a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte field that holds the value
// or its file offset.
constexpr uint64_t kEntrySize = 12;
constexpr uint16_t kXResolution = 282;
constexpr uint16_t kYResolution = 283;
constexpr uint16_t kResolutionUnit = 296;
constexpr uint16_t kRational = 5;
constexpr uint16_t kShort = 3;
constexpr uint16_t kInch = 2;

bool Fail(std::string& error, const char* sentence) {
  error = sentence;
  return false;
}

}  // namespace

// Checks the 8-byte header and reads the directory's entry count. Both editing functions call it
// first, since later reads and writes need the byte order and directory offset it fills in; on
// false these outputs may be only partly set.
bool ReadTiffHeader(PatchFile& file, uint64_t& fileSize, bool& bigEndian, uint32_t& ifdOffset, uint16_t& entryCount,
                    std::string& error) {
  fileSize = file.Size();
  if (fileSize < 8) return Fail(error, "File size is less than 8 bytes");
  if (fileSize > kLargestTiff) return Fail(error, "File size is bigger than 4 Gb");
  Bytes header;
  uint16_t order = 0;
  if (!file.Read(0, 8, header) || !ReadBigEndian16(header, 0, order)) return Fail(error, "Can't read endianness");
  // Both bytes of either mark are equal ("MM" or "II"), so the mark can be read before the byte
  // order is known.
  if (order == 0x4D4D) bigEndian = true;
  else if (order == 0x4949) bigEndian = false;
  else return Fail(error, "Can't read endianness");

  uint16_t id = 0;
  if (!ReadTiff16(header, 2, bigEndian, id)) return Fail(error, "Can't read TIFF Id");
  if (id != 42) return Fail(error, "Not a TIFF file");
  if (!ReadTiff32(header, 4, bigEndian, ifdOffset)) return Fail(error, "Can't read IFD offset");
  // Six bytes are the smallest directory: the 2-byte entry count and the 4-byte offset of the next
  // directory.
  if (!FitsInside(fileSize, ifdOffset, 6)) return Fail(error, "IFD offset is too large");

  Bytes count;
  if (!file.Read(ifdOffset, 2, count) || !ReadTiff16(count, 0, bigEndian, entryCount))
    return Fail(error, "Can't read IFD header");
  return true;
}

// Checks the entry at `at`, a position in the buffer and not in the file, and gives its last four
// bytes. For a rational these are the file offset of the 8-byte number, which doesn't fit into the
// entry.
bool MatchIfdEntry(const Bytes& ifd, uint64_t at, uint16_t tag, uint16_t type, uint32_t count, bool bigEndian,
                   uint32_t& value) {
  if (!FitsInside(ifd.size(), at, kEntrySize)) return false;
  uint16_t entryTag = 0;
  uint16_t entryType = 0;
  uint32_t entryCount = 0;
  ReadTiff16(ifd, at, bigEndian, entryTag);
  ReadTiff16(ifd, at + 2, bigEndian, entryType);
  ReadTiff32(ifd, at + 4, bigEndian, entryCount);
  if (entryTag != tag || entryType != type || entryCount != count) return false;
  return ReadTiff32(ifd, at + 8, bigEndian, value);
}

bool WriteTiffRational(PatchFile& file, uint64_t offset, bool bigEndian, uint32_t numerator, uint32_t denominator) {
  // The offset comes from the file itself, so a damaged one must not make the write run past the
  // end.
  if (!FitsInside(file.Size(), offset, 8)) return false;
  Bytes rational(8);
  WriteTiff32(rational, 0, bigEndian, numerator);
  WriteTiff32(rational, 4, bigEndian, denominator);
  return file.Write(offset, rational);
}

// Overwrites the resolution values where they already stand, so the file keeps its size and
// layout. Tags that are absent are not added, and the call still succeeds. The values are written
// first to last, so a failed write can leave the earlier ones changed.
bool SetTiffResolution(const std::string& path, uint32_t dpi, std::string& error) {
  PatchFile file(path);
  if (!file.IsOpen()) return Fail(error, "Can't open a file");
  uint64_t size = 0;
  bool bigEndian = false;
  uint32_t offset = 0;
  uint16_t count = 0;
  if (!ReadTiffHeader(file, size, bigEndian, offset, count, error)) return false;

  // Widened to 64 bits before the addition, so an offset near the 32-bit limit can't wrap around.
  const uint64_t entriesAt = static_cast<uint64_t>(offset) + 2;
  Bytes entries;
  if (!FitsInside(size, entriesAt, kEntrySize * count) || !file.Read(entriesAt, kEntrySize * count, entries))
    return Fail(error, "IFD size is too large");

  // Zero means not found; offset 0 is the file header, so no rational can stand there.
  uint32_t x = 0;
  uint32_t y = 0;
  uint64_t unitAt = 0;
  // The loop only collects positions. An entry with an unexpected type or count ends the call
  // before anything has been written.
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = kEntrySize * i;
    uint16_t tag = 0;
    ReadTiff16(entries, at, bigEndian, tag);
    uint32_t value = 0;
    if (tag == kXResolution) {
      if (!MatchIfdEntry(entries, at, kXResolution, kRational, 1, bigEndian, x))
        return Fail(error, "Can't read XResolution offset");
    } else if (tag == kYResolution) {
      if (!MatchIfdEntry(entries, at, kYResolution, kRational, 1, bigEndian, y))
        return Fail(error, "Can't read YResolution offset");
    } else if (tag == kResolutionUnit) {
      if (!MatchIfdEntry(entries, at, kResolutionUnit, kShort, 1, bigEndian, value))
        return Fail(error, "Can't read ResolutionUnit");
      // The file position of the entry's value field: with the directory at 8, the third entry has
      // entriesAt 10 and at 24, so its value is at 42.
      unitAt = entriesAt + at + 8;
    }
  }
  if (x != 0 && !WriteTiffRational(file, x, bigEndian, dpi, 1)) return Fail(error, "Can't write XResolution");
  if (y != 0 && !WriteTiffRational(file, y, bigEndian, dpi, 1)) return Fail(error, "Can't write YResolution");
  if (unitAt != 0) {
    // A short fills the first two bytes of the 4-byte value field in either byte order; the other
    // two are cleared.
    Bytes unit(4, 0);
    WriteTiff16(unit, 0, bigEndian, kInch);
    if (!file.Write(unitAt, unit)) return Fail(error, "Can't write ResolutionUnit");
  }
  return true;
}

// Rebuilds the directory in memory without the given tags and writes it over the old one. Data
// that a removed entry pointed to stays in the file, unreferenced.
bool RemoveTiffTags(const std::string& path, const std::set<uint16_t>& tags, std::string& error) {
  if (tags.empty()) return Fail(error, "No IFD tags to remove");
  PatchFile file(path);
  if (!file.IsOpen()) return Fail(error, "Can't open a file");
  uint64_t size = 0;
  bool bigEndian = false;
  uint32_t offset = 0;
  uint16_t count = 0;
  if (!ReadTiffHeader(file, size, bigEndian, offset, count, error)) return false;

  // The 2-byte count, the entries and the 4-byte next offset: three entries make 42 bytes.
  const uint64_t length = kEntrySize * count + 6;
  Bytes ifd;
  if (!FitsInside(size, offset, length) || !file.Read(offset, length, ifd)) return Fail(error, "IFD size is too large");

  // Two bytes are held free for the entry count, which is known only after the loop.
  Bytes kept(2, 0);
  uint16_t keptCount = 0;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = 2 + kEntrySize * i;
    uint16_t tag = 0;
    ReadTiff16(ifd, at, bigEndian, tag);
    if (tags.count(tag)) continue;
    kept.insert(kept.end(), ifd.begin() + static_cast<std::ptrdiff_t>(at),
                ifd.begin() + static_cast<std::ptrdiff_t>(at + kEntrySize));
    ++keptCount;
  }
  // With nothing removed, or no entry left over, the file is not written and the call succeeds.
  if (keptCount == 0 || keptCount == count) return true;

  WriteTiff16(kept, 0, bigEndian, keptCount);
  // The next-directory offset must directly follow the last kept entry, or readers would lose the
  // file's further pages.
  const uint64_t nextAt = 2 + kEntrySize * count;
  kept.insert(kept.end(), ifd.begin() + static_cast<std::ptrdiff_t>(nextAt),
              ifd.begin() + static_cast<std::ptrdiff_t>(nextAt + 4));
  // Zeros fill the block to its old length, so the write covers the old entries and nothing behind
  // it moves. Three entries with one removed give 30 bytes, padded to 42.
  kept.resize(length, 0);
  if (!file.Write(offset, kept)) return Fail(error, "Can't write IFD");
  return true;
}
