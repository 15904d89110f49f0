#pragma once
// Patching a written PSD or TIFF file in place: its horizontal and vertical
// resolution set to a number of dots per inch, and tags removed from a
// TIFF's first image file directory. Only the headers, the PSD's image
// resources and the TIFF's first directory are read; a few bytes are
// written at their positions and the file keeps its length. Each answers
// false with one sentence in `error` when the file is not what it must be.
#include <cstdint>
#include <set>
#include <string>

#include "export/ByteOrder.h"
#include "export/PatchFile.h"

// Both 16.16 fields of the ResolutionInfo resource (ID 1005), units kept.
// Resolutions of 65536 or more do not fit the field and are refused.
bool SetPsdResolution(const std::string& path, uint32_t dpi, std::string& error);
// XResolution and YResolution to dpi/1, ResolutionUnit to inches, where the
// first directory has them; a file without them is left as it is.
bool SetTiffResolution(const std::string& path, uint32_t dpi, std::string& error);
// The first directory's entries with these tags dropped, the rest moved up
// and the freed bytes zeroed; nothing is written when none or all match.
bool RemoveTiffTags(const std::string& path, const std::set<uint16_t>& tags, std::string& error);

// The byte order, the first directory's offset and its entry count.
bool ReadTiffHeader(PatchFile& file, uint64_t& fileSize, bool& bigEndian, uint32_t& ifdOffset, uint16_t& entryCount,
                    std::string& error);
// The 12-byte entry at `at` when it has this tag, type and count; its value
// field (in the file's order) into `value`.
bool MatchIfdEntry(const Bytes& ifd, uint64_t at, uint16_t tag, uint16_t type, uint32_t count, bool bigEndian,
                   uint32_t& value);
// numerator/denominator as a TIFF RATIONAL at `offset`; false when its 8
// bytes would pass the end of the file.
bool WriteTiffRational(PatchFile& file, uint64_t offset, bool bigEndian, uint32_t numerator, uint32_t denominator);
