#pragma once
// What lodepng's default settings decide for an 8-bit image, worked out
// ahead in fast passes of our own: the stored colour mode (its automatic
// choice of type, bit depth, palette and colour key), the pixels in that
// mode and each scanline's filter. Given to lodepng as its own settings,
// the file is byte for byte the one its defaults write.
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
