#pragma once
// One raster as the image writers take it: its pixels in the host's layout
// (model/RasterPixels.h, 8 bits a channel), its resolution and the
// document's XMP packet.
#include <cstdint>
#include <string>
#include <vector>

namespace hostapp {

struct RasterImage {
  int width = 0;
  int height = 0;
  int32_t colorSpace = 1;  // grey, RGB or CMYK, each with alpha first or not
  const std::vector<uint8_t>* pixels = nullptr;  // width × height × channels bytes
  double pixelsPerInch = 72;
  std::string xmpPacket;  // empty: none written
};

}  // namespace hostapp
