/*
 * Wraps decoded pixels as raster art of the host. NewRasterArt translates the colour space and
 * channel order and sets the box to the pixel grid; the matrix it is given, such as one from
 * NaturalImageMatrix, does the scaling and placing.
 */
#include "import/RasterArt.h"

#include <algorithm>

#include "import/VectorContent.h"
#include "model/RasterPixels.h"

namespace hostapp::import {
namespace {

int32_t RasterSpaceOf(const DecodedImage& image) {
  const int32_t base = image.space == PixelSpace::Gray  ? kRasterGray
                       : image.space == PixelSpace::Rgb ? kRasterRGB
                                                        : kRasterCMYK;
  return image.alpha ? base | kRasterAlphaFlag : base;
}

// The host keeps alpha as the first channel of a pixel, the decoders give
// it last: without alpha the decoded bytes are shared as they are.
PixelBytes HostOrderPixels(const DecodedImage& image) {
  if (!image.alpha || image.pixels == nullptr) return image.pixels;
  const size_t channels = static_cast<size_t>(image.Channels());
  // The decoded pixels are shared and const, so the reordering works on a copy.
  auto pixels = std::make_shared<std::vector<uint8_t>>(*image.pixels);
  for (size_t at = 0; at + channels <= pixels->size(); at += channels) {
    // Moves the last byte of the pixel to the front and keeps the others in order: 10 20 30 255
    // becomes 255 10 20 30.
    std::rotate(pixels->begin() + static_cast<ptrdiff_t>(at),
                pixels->begin() + static_cast<ptrdiff_t>(at + channels - 1),
                pixels->begin() + static_cast<ptrdiff_t>(at + channels));
  }
  return pixels;
}

}  // namespace

std::unique_ptr<Art> NewRasterArt(const DecodedImage& image, const AIRealMatrix& matrix) {
  auto art = NewDetachedArt(kRasterArt);
  RasterData& raster = *art->As<RasterData>();
  raster.pixelWidth = image.width;
  raster.pixelHeight = image.height;
  raster.colorSpace = RasterSpaceOf(image);
  raster.bitsPerPixel = image.Channels() * 8;
  raster.pixels = HostOrderPixels(image);
  raster.box = {0, static_cast<AIReal>(image.height), static_cast<AIReal>(image.width), 0};
  raster.matrix = matrix;
  return art;
}

// The translation places the image's bottom left corner: 300 rows at 144 ppi give sy 0.5, so with
// top 0 the bottom lies at -150. Neither resolution may be zero.
AIRealMatrix NaturalImageMatrix(const DecodedImage& image, double left, double top) {
  const double sx = 72.0 / image.ppiX, sy = 72.0 / image.ppiY;
  return {static_cast<AIReal>(sx), 0, 0, static_cast<AIReal>(sy), static_cast<AIReal>(left),
          static_cast<AIReal>(top - image.height * sy)};
}

}  // namespace hostapp::import
