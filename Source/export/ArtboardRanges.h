#pragma once
// Artboard range texts ("1-3,5") read through the host's Artboard Range
// suite, and the art that lies on the artboards of a range. The same
// concept as the stand-in host's host/app/model/ArtboardRanges.h, which
// parses the texts behind that suite.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ArtCollection.h"

// The 0-based indices and names of the range's artboards that exist, in the
// host's order; false when the range is not valid or names none that exist.
bool ParseArtboardRange(const std::string& range, std::vector<int32_t>& indices, std::vector<std::string>& names);

// The top-level art whose bounds (strokes included) overlap an artboard of
// the range, each once; empty for an invalid range.
ArtList ArtInArtboardRange(const std::string& range);

// The current document's number of artboards; 0 when it can't be read.
int32_t DocumentArtboardCount();
