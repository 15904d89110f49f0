/*
 * Works out channel counts, row sizes and byte counts for raster art, and supplies its pixels. The
 * byte counts build on the row size, and the stored buffer is held against them before it is
 * handed out. Unknown colour spaces and empty dimensions come out as 0.
 */
#include "model/RasterPixels.h"

#include <array>
#include <utility>

namespace hostapp {
namespace {

struct SpaceChannels {
  int32_t space;
  int channels;
};

constexpr std::array<SpaceChannels, 6> kSpaces = {{
    {kRasterGray, 1},
    {kRasterRGB, 3},
    {kRasterCMYK, 4},
    {kRasterAlphaGray, 2},
    {kRasterAlphaRGB, 4},
    {kRasterAlphaCMYK, 5},
}};

}  // namespace

int RasterChannels(int32_t colorSpace) {
  for (const SpaceChannels& s : kSpaces) {
    if (s.space == colorSpace) return s.channels;
  }
  return 0;
}

bool RasterHasAlpha(int32_t colorSpace) { return (colorSpace & kRasterAlphaFlag) != 0; }

// Rows are rounded up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2 bytes. Zero or
// negative values leave early, since the casts would turn a negative one into a huge size.
size_t RasterRowBytes(const RasterData& raster) {
  if (raster.pixelWidth <= 0 || raster.bitsPerPixel <= 0) return 0;
  return (static_cast<size_t>(raster.pixelWidth) * static_cast<size_t>(raster.bitsPerPixel) + 7) / 8;
}

size_t RasterByteCount(const RasterData& raster) {
  if (raster.pixelHeight <= 0) return 0;
  return RasterRowBytes(raster) * static_cast<size_t>(raster.pixelHeight);
}

bool RasterHasBytePixels(const RasterData& raster) {
  const int channels = RasterChannels(raster.colorSpace);
  return channels > 0 && raster.bitsPerPixel == channels * 8;
}

// A buffer of exactly the expected size is shared, not copied. A null one or one of another size
// gives a fresh zeroed buffer, which is not stored back into the raster.
PixelBytes RasterPixelsOrZeros(const RasterData& raster) {
  if (raster.pixels && raster.pixels->size() == RasterByteCount(raster)) return raster.pixels;
  return std::make_shared<const std::vector<uint8_t>>(RasterByteCount(raster), uint8_t{0});
}

}  // namespace hostapp
