#pragma once
// What lodepng's default settings decide for a true-colour image, worked
// out ahead where the answer is certain: the stored colour type and each
// scanline's filter. Given to lodepng as its own settings, the file is
// byte for byte the one its defaults write, with less of its slow work.
#include <cstddef>
#include <vector>

#include <lodepng.h>

// 8-bit RGB (3 channels) or RGBA (4) pixels, rows packed.
struct PngPixels {
  const unsigned char* data = nullptr;
  unsigned width = 0;
  unsigned height = 0;
  size_t channels = 0;
};

// lodepng's automatic choice keeps the raw colour type (RGB or RGBA at
// 8 bits): the image has colour, more than 256 distinct colours and, with
// alpha, a pixel partly transparent.
bool KeepsRawColourType(const PngPixels& image);

// lodepng's minimum-sum choice of filter for each scanline (0 none,
// 1 sub, 2 up, 3 average, 4 Paeth), one a row.
std::vector<unsigned char> MinimumSumFilters(const PngPixels& image);

// Turns the automatic colour type off and predefines the filters when
// that changes nothing in the file; else leaves the state as it was.
// `filters` holds the table lodepng reads while encoding.
void PresetPngEncoding(LodePNGState& state, const PngPixels& image, std::vector<unsigned char>& filters);
