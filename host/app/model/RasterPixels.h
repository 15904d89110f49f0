#pragma once
// The pixel layout of raster art: row after row from the top, channels
// interleaved in the host's order (alpha first, not premultiplied), no
// padding. Only 8 bits a channel carry pixels that tiles can reach; other
// depths are kept as records. The same concept as the plug-in's
// Source/export/RasterPixels.h, which holds these pixels in its memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ArtData.h"

namespace hostapp {

enum RasterColorSpace : int32_t {
  kRasterGray = 0,
  kRasterRGB = 1,
  kRasterCMYK = 2,
  kRasterAlphaFlag = 16,
  kRasterAlphaGray = 16,
  kRasterAlphaRGB = 17,
  kRasterAlphaCMYK = 18,
};

// Channels of a colour space; 0 for one the host does not keep.
int RasterChannels(int32_t colorSpace);
bool RasterHasAlpha(int32_t colorSpace);
// Bytes one row of the raster takes.
size_t RasterRowBytes(const RasterData& raster);
size_t RasterByteCount(const RasterData& raster);
// True when the raster is 8 bits a channel in a colour space the host keeps.
bool RasterHasBytePixels(const RasterData& raster);

using PixelBytes = std::shared_ptr<const std::vector<uint8_t>>;
// The raster's pixels, zeros when none were ever set.
PixelBytes RasterPixelsOrZeros(const RasterData& raster);

}  // namespace hostapp
