#pragma once
// The art id: a checksum of the art's UUID text, the key of every set and
// map of art inside a command. It is never shown in a reply.
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/UnicodeString.h"
#include "suites/AITypes.h"
#include "suites/UUIDSuite.h"

// Reflected CRC-32 table of 0xEDB88320, started at 0x80000000 and not
// inverted at the end (so "abc" gives 0xCA659850, no bytes 0x80000000).
uint32_t ComputeCrc32(std::string_view bytes);

// The UUID text of the art; empty when the host cannot give it.
std::string GetArtUuidString(AIArtHandle art);
// CRC-32 of the UUID text taken as signed; 0 for art without a UUID text.
int32_t GetArtId(AIArtHandle art);

// Reads ids of many art through one host string, so that walking a whole
// document allocates nothing per art.
class ArtIdReader {
 public:
  int32_t IdOf(AIArtHandle art);
  // The same for a UUID read from the art before.
  int32_t IdOfUuid(const AIUUID& uuid);
  // The UUID text, valid until the next call; empty on failure.
  std::string_view UuidTextOf(AIArtHandle art);
  std::string_view TextOfUuid(const AIUUID& uuid);

 private:
  ai::UnicodeString text_;
};
