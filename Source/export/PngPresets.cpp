#include "export/PngPresets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// lodepng counts distinct colours up to one more than a palette holds.
constexpr unsigned kPaletteColours = 256;

// Distinct RGBA values, counted up to kPaletteColours + 1.
class ColourCount {
 public:
  // Answers whether the count has gone past a palette.
  bool Add(uint32_t rgba) {
    const uint64_t key = uint64_t{rgba} + 1;  // 0 marks a free slot
    size_t slot = (rgba * 2654435761u) >> (32 - kSlotBits);
    while (slots_[slot] != 0) {
      if (slots_[slot] == key) return count_ > kPaletteColours;
      slot = (slot + 1) & (kSlots - 1);
    }
    slots_[slot] = key;
    ++count_;
    return count_ > kPaletteColours;
  }

 private:
  static constexpr unsigned kSlotBits = 10;  // four times the most ever kept
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  std::array<uint64_t, kSlots> slots_{};
  unsigned count_ = 0;
};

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

}  // namespace

bool KeepsRawColourType(const PngPixels& image) {
  if (image.channels != 3 && image.channels != 4) return false;
  const bool alpha = image.channels == 4;
  const size_t pixels = size_t{image.width} * image.height;
  ColourCount colours;
  bool coloured = false, manyColours = false, partlyClear = !alpha;
  uint64_t previous = UINT64_MAX;  // no pixel matches it
  const unsigned char* p = image.data;
  for (size_t i = 0; i < pixels; ++i, p += image.channels) {
    const uint32_t a = alpha ? p[3] : 255;
    const uint32_t rgba = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | a;
    if (rgba == previous) continue;
    previous = rgba;
    coloured = coloured || p[0] != p[1] || p[0] != p[2];
    partlyClear = partlyClear || (a != 0 && a != 255);
    if (!manyColours) manyColours = colours.Add(rgba);
    if (coloured && manyColours && partlyClear) return true;
  }
  return false;
}

std::vector<unsigned char> MinimumSumFilters(const PngPixels& image) {
  const size_t step = image.channels;
  const size_t rowBytes = image.width * step;
  std::vector<unsigned char> filters(image.height, 0);
  const unsigned char* above = nullptr;
  for (unsigned y = 0; y < image.height; ++y) {
    const unsigned char* row = image.data + y * rowBytes;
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

void PresetPngEncoding(LodePNGState& state, const PngPixels& image, std::vector<unsigned char>& filters) {
  if (!KeepsRawColourType(image)) return;
  filters = MinimumSumFilters(image);
  state.encoder.auto_convert = 0;
  state.encoder.filter_strategy = LFS_PREDEFINED;
  state.encoder.predefined_filters = filters.data();
}
