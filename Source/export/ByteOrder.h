#pragma once
// Reading and writing fixed-size numbers inside a byte vector, in big-endian
// order or in a TIFF file's own order. Each answers false, touching
// nothing, when the bytes do not lie inside the vector.
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

bool ReadBigEndian16(const Bytes& bytes, uint64_t at, uint16_t& out);
bool ReadBigEndian32(const Bytes& bytes, uint64_t at, uint32_t& out);
bool WriteBigEndian32(Bytes& bytes, uint64_t at, uint32_t value);

bool ReadTiff16(const Bytes& bytes, uint64_t at, bool bigEndian, uint16_t& out);
bool ReadTiff32(const Bytes& bytes, uint64_t at, bool bigEndian, uint32_t& out);
bool WriteTiff16(Bytes& bytes, uint64_t at, bool bigEndian, uint16_t value);
bool WriteTiff32(Bytes& bytes, uint64_t at, bool bigEndian, uint32_t value);

uint16_t SwapBytes16(uint16_t value);
uint32_t SwapBytes32(uint32_t value);

// Whether `length` bytes from `at` lie inside `size`, without overflow.
constexpr bool FitsInside(uint64_t size, uint64_t at, uint64_t length) { return at <= size && length <= size - at; }
