#pragma once
// A small rasterizer for tests that read drawn art back as pixels: filled
// paths and compound paths (by their fill rule) in their fill colours,
// groups back to front, on white paper; strokes, text and everything else
// are left out. Grey pixels, one byte each, 0 black.
#include <cstdint>
#include <vector>

#include "model/Art.h"

namespace testing_support {

struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row after row from the top
};

// The document area `area` (its top left is pixel (0, 0)) at
// `pixelsPerPoint`, without antialiasing.
GrayImage RasterizeFilledArt(const std::vector<const hostapp::Art*>& art, const AIRealRect& area,
                             double pixelsPerPoint);

}  // namespace testing_support
