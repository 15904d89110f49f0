#pragma once
// Pixels of raster art in plug-in memory: read in one tile, trimmed, with
// alpha moved last for the encoders that want it there, and made into new
// raster art again. The same concept as the stand-in host's
// host/app/model/RasterPixels.h, the layout the tiles carry.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "suites/RasterSuite.h"

// Rows from the top down, `width` × `channels` bytes each with no padding,
// channels interleaved in the host's order (alpha first when there is one).
struct PixelBuffer {
  std::vector<uint8_t> data;
  size_t width = 0;
  size_t height = 0;
  size_t channels = 1;
};

// Whether the data holds exactly width × height × channels bytes.
bool IsValidPixelBuffer(const PixelBuffer& buffer);

// Channels of a host raster colour space (grey 1, RGB 3, CMYK 4, and one
// more for each with alpha); 0 for spaces the writers don't take.
size_t ChannelsOfColorSpace(ai_int16 colorSpace);

// The pixels of raster art of 8 bits a channel; `ok` false (and an empty
// buffer) for no raster, an empty one, another colour space or depth, or a
// refused read.
PixelBuffer ReadRasterPixels(AIArtHandle raster, bool& ok);

// `dst` is `src` without `cx` columns on the left and right and `cy` rows
// at the top and bottom; false for an invalid source or nothing left.
// `dst` may be `src`: then no second buffer is made.
bool CropPixelBuffer(const PixelBuffer& src, size_t cx, size_t cy, PixelBuffer& dst);

// The first channel of every pixel moved last (alpha, red, green, blue
// becomes red, green, blue, alpha); false for an invalid source or one of
// fewer than two channels. `dst` may be `src`.
bool ReorderPixelChannels(const PixelBuffer& src, PixelBuffer& dst);

// New raster art at the paint order relative to the reference art, of the
// record's colour space and the buffer's size and pixels; null when the
// record's channels are not the buffer's or the host refuses a step.
AIArtHandle MakeRasterArtFromPixels(const PixelBuffer& buffer, const AIRasterRecord& record, ai_int16 paintOrder,
                                    AIArtHandle reference);
