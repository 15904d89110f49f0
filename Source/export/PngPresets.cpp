#include "export/PngPresets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// lodepng's Paeth predictor, ties going to a, then b.
inline int Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - c - c);
  const int ab = pb < pa ? b : a;
  return (pc < pa && pc < pb) ? c : ab;
}

// A filtered byte's cost in the minimum-sum rule: its distance from zero
// as a signed byte, the way lodepng measures it.
// (Written without a branch, so that the row loops vectorise.)
inline uint32_t SignedCost(unsigned char s) {
  const auto flip = static_cast<unsigned char>(static_cast<signed char>(s) >> 7);
  return static_cast<unsigned char>(s ^ flip);
}

bool AllZero(const unsigned char* bytes, size_t size) {
  return size == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size - 1) == 0);
}

bool SubCostsNothing(const unsigned char* row, size_t rowBytes, size_t step) {
  uint32_t sum = 0;
  for (size_t i = 0; i < std::min(step, rowBytes); ++i) sum += SignedCost(row[i]);
  for (size_t i = step; i < rowBytes; ++i) sum += SignedCost(static_cast<unsigned char>(row[i] - row[i - step]));
  return sum == 0;
}

}  // namespace

std::vector<unsigned char> MinimumSumFilters(const PngPixels& image) {
  const size_t step = image.channels;
  const size_t rowBytes = image.width * step;
  std::vector<unsigned char> filters(image.height, 0);
  const unsigned char* above = nullptr;
  for (unsigned y = 0; y < image.height; ++y) {
    const unsigned char* row = image.data + y * rowBytes;
    // A row equal to the one above costs nothing with up. Tried first,
    // none ties it only on a row of zeros, sub where each byte is its left
    // neighbour's or one less (the measure counts 255 as 0).
    if (above != nullptr && std::memcmp(row, above, rowBytes) == 0) {
      filters[y] = AllZero(row, rowBytes) ? 0 : (SubCostsNothing(row, rowBytes, step) ? 1 : 2);
      above = row;
      continue;
    }
    // Sums of the five filters' bytes: none (unsigned), sub, up, average, Paeth.
    // (A row's sums fit 32 bits: lodepng's rows are far shorter than 2^24 bytes.)
    uint32_t sum[5] = {0, 0, 0, 0, 0};
    const size_t lead = std::min(step, rowBytes);
    if (above == nullptr) {
      // No row above: up is none, Paeth is sub, average halves the left byte.
      for (size_t i = 0; i < lead; ++i) {
        sum[0] += row[i];
        sum[1] += SignedCost(row[i]);
        sum[3] += SignedCost(row[i]);
      }
      for (size_t i = lead; i < rowBytes; ++i) {
        sum[0] += row[i];
        sum[1] += SignedCost(static_cast<unsigned char>(row[i] - row[i - step]));
        sum[3] += SignedCost(static_cast<unsigned char>(row[i] - (row[i - step] >> 1)));
      }
      uint32_t upSum = 0;
      for (size_t i = 0; i < rowBytes; ++i) upSum += SignedCost(row[i]);
      sum[2] = upSum;
      sum[4] = sum[1];
    } else {
      for (size_t i = 0; i < lead; ++i) {
        sum[0] += row[i];
        sum[1] += SignedCost(row[i]);
        sum[2] += SignedCost(static_cast<unsigned char>(row[i] - above[i]));
        sum[3] += SignedCost(static_cast<unsigned char>(row[i] - (above[i] >> 1)));
        sum[4] += SignedCost(static_cast<unsigned char>(row[i] - above[i]));
      }
      for (size_t i = lead; i < rowBytes; ++i) {
        const int a = row[i - step], b = above[i], c = above[i - step];
        sum[0] += row[i];
        sum[1] += SignedCost(static_cast<unsigned char>(row[i] - a));
        sum[2] += SignedCost(static_cast<unsigned char>(row[i] - b));
        sum[3] += SignedCost(static_cast<unsigned char>(row[i] - ((a + b) >> 1)));
        sum[4] += SignedCost(static_cast<unsigned char>(row[i] - Paeth(a, b, c)));
      }
    }
    // The first smallest wins.
    unsigned char best = 0;
    for (unsigned char type = 1; type < 5; ++type) {
      if (sum[type] < sum[best]) best = type;
    }
    filters[y] = best;
    above = row;
  }
  return filters;
}

const unsigned char* PresetPngEncoding(LodePNGState& state, const PngPixels& image, PngPreset& preset) {
  if (image.channels < 1 || image.channels > 4 || image.width == 0 || image.height == 0) return image.data;
  const PngColourMode mode = ChooseColourMode(image);
  constexpr LodePNGColorType kRawTypes[] = {LCT_GREY, LCT_GREY_ALPHA, LCT_RGB, LCT_RGBA};
  const bool raw = mode.type == kRawTypes[image.channels - 1] && mode.bitDepth == 8 && !mode.keyDefined;
  const unsigned char* pixels = image.data;
  if (!raw) {
    preset.pixels = ConvertPixels(image, mode);
    pixels = preset.pixels.data();
  }
  LodePNGColorMode& stored = state.info_png.color;
  lodepng_color_mode_cleanup(&stored);
  lodepng_color_mode_init(&stored);
  stored.colortype = mode.type;
  stored.bitdepth = mode.bitDepth;
  for (uint32_t c : mode.palette) {
    if (lodepng_palette_add(&stored, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) != 0) return nullptr;
  }
  stored.key_defined = mode.keyDefined ? 1 : 0;
  stored.key_r = mode.keyR;
  stored.key_g = mode.keyG;
  stored.key_b = mode.keyB;
  // The raw pixels are already in the stored mode: lodepng converts nothing.
  lodepng_color_mode_cleanup(&state.info_raw);
  if (lodepng_color_mode_copy(&state.info_raw, &stored) != 0) return nullptr;
  state.encoder.auto_convert = 0;
  // lodepng leaves palette and sub-byte images unfiltered.
  if (mode.type != LCT_PALETTE && mode.bitDepth == 8) {
    preset.filters = MinimumSumFilters({pixels, image.width, image.height, PngBytesPerPixel(mode)});
    state.encoder.filter_strategy = LFS_PREDEFINED;
    state.encoder.predefined_filters = preset.filters.data();
  }
  return pixels;
}
