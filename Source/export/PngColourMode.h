#pragma once
// lodepng's automatic choice of colour mode for an 8-bit image (its type,
// bit depth, palette and colour key), worked out in fast passes that skip
// rows and runs met before, and the pixels converted to that mode.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <lodepng.h>

// 8-bit pixels of 1 to 4 channels (grey, grey and alpha, RGB, RGBA),
// rows packed.
struct PngPixels {
  const unsigned char* data = nullptr;
  unsigned width = 0;
  unsigned height = 0;
  size_t channels = 0;
};

// The colour mode lodepng's automatic choice stores an image in.
struct PngColourMode {
  LodePNGColorType type = LCT_RGBA;
  unsigned bitDepth = 8;
  std::vector<uint32_t> palette;  // 0xRRGGBBAA, in the order first met
  bool keyDefined = false;        // a colour key (tRNS) marks clear pixels
  unsigned keyR = 0, keyG = 0, keyB = 0;
};

PngColourMode ChooseColourMode(const PngPixels& image);

// The image in `mode`, laid out as lodepng takes raw pixels (below 8 bits
// one stream of bits, rows not padded).
std::vector<unsigned char> ConvertPixels(const PngPixels& image, const PngColourMode& mode);

size_t PngBytesPerPixel(const PngColourMode& mode);  // of 8-bit modes; 1 below 8 bits
