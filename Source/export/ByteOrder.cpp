/*
 * Moves 16-bit and 32-bit numbers in and out of a byte vector, checking the bounds before a byte
 * is touched. The TIFF functions also work in big-endian order and swap the value for
 * little-endian files, so results do not depend on the machine's own byte order.
 */
#include "export/ByteOrder.h"

bool ReadBigEndian16(const Bytes& bytes, uint64_t at, uint16_t& out) {
  if (!FitsInside(bytes.size(), at, 2)) return false;
  out = static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
  return true;
}

bool ReadBigEndian32(const Bytes& bytes, uint64_t at, uint32_t& out) {
  if (!FitsInside(bytes.size(), at, 4)) return false;
  // The casts come before the shifts because a byte promotes to signed int, where 0x80 << 24 would
  // not fit.
  out = static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
        static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  return true;
}

bool WriteBigEndian32(Bytes& bytes, uint64_t at, uint32_t value) {
  if (!FitsInside(bytes.size(), at, 4)) return false;
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  return true;
}

bool ReadTiff16(const Bytes& bytes, uint64_t at, bool bigEndian, uint16_t& out) {
  uint16_t value = 0;
  if (!ReadBigEndian16(bytes, at, value)) return false;
  // Little-endian bytes 2A 00 are first read as 0x2A00 and swapped to 0x002A, which is 42.
  out = bigEndian ? value : SwapBytes16(value);
  return true;
}

bool ReadTiff32(const Bytes& bytes, uint64_t at, bool bigEndian, uint32_t& out) {
  uint32_t value = 0;
  if (!ReadBigEndian32(bytes, at, value)) return false;
  out = bigEndian ? value : SwapBytes32(value);
  return true;
}

bool WriteTiff16(Bytes& bytes, uint64_t at, bool bigEndian, uint16_t value) {
  if (!FitsInside(bytes.size(), at, 2)) return false;
  const uint16_t ordered = bigEndian ? value : SwapBytes16(value);
  bytes[at] = static_cast<uint8_t>(ordered >> 8);
  bytes[at + 1] = static_cast<uint8_t>(ordered);
  return true;
}

bool WriteTiff32(Bytes& bytes, uint64_t at, bool bigEndian, uint32_t value) {
  return WriteBigEndian32(bytes, at, bigEndian ? value : SwapBytes32(value));
}

uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>(value << 8 | value >> 8); }

// Each byte moves to its mirrored place: 0x11223344 becomes 0x44332211.
uint32_t SwapBytes32(uint32_t value) {
  return value << 24 | (value & 0xFF00u) << 8 | (value >> 8 & 0xFF00u) | value >> 24;
}
