#pragma once
// What lodepng's default settings decide for an 8-bit image, worked out
// ahead in fast passes of our own: the stored colour mode, the pixels in
// that mode and each scanline's filter. Given to lodepng as its own
// settings, the file is byte for byte the one its defaults write.
#include <vector>

#include <lodepng.h>

#include "export/PngColourMode.h"

// lodepng's minimum-sum choice of filter for each scanline (0 none,
// 1 sub, 2 up, 3 average, 4 Paeth), one a row; `channels` is the bytes
// of a pixel.
std::vector<unsigned char> MinimumSumFilters(const PngPixels& image);

// What the preset settings point lodepng at; kept alive until it is done.
struct PngPreset {
  std::vector<unsigned char> pixels;   // when the stored mode differs
  std::vector<unsigned char> filters;  // when lodepng would filter
};

// Sets the stored and raw colour mode to the automatic choice with the
// automatic conversion off, and the filters when it would choose them by
// minimum sum; answers the pixels to encode.
const unsigned char* PresetPngEncoding(LodePNGState& state, const PngPixels& image, PngPreset& preset);
