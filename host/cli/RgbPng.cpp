#include "RgbPng.h"

#include <lodepng.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace hostsim {
namespace {

// lodepng counts distinct colours up to one more than a palette holds.
constexpr unsigned kPaletteColours = 256;

// Distinct colours (0xRRGGBB) in the order first met, counted up to one
// past a palette, each with its place in that order.
class ColourTable {
 public:
  bool PastPalette() const { return count_ > kPaletteColours; }
  unsigned Count() const { return count_; }
  const std::vector<uint32_t>& Colours() const { return colours_; }

  void Add(uint32_t rgb) {
    size_t slot = Slot(rgb);
    while (places_[slot] != 0) {
      if (values_[slot] == rgb) return;
      slot = (slot + 1) & (kSlots - 1);
    }
    ++count_;
    if (count_ > kPaletteColours) return;
    values_[slot] = rgb;
    places_[slot] = static_cast<uint16_t>(count_);
    colours_.push_back(rgb);
  }

  // The place of a colour the table holds.
  unsigned Place(uint32_t rgb) const {
    size_t slot = Slot(rgb);
    while (places_[slot] != 0 && values_[slot] != rgb) slot = (slot + 1) & (kSlots - 1);
    return places_[slot] - 1u;
  }

 private:
  static constexpr unsigned kSlotBits = 10;  // four times the most ever kept
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static size_t Slot(uint32_t rgb) { return (rgb * 2654435761u) >> (32 - kSlotBits); }
  std::array<uint32_t, kSlots> values_{};
  std::array<uint16_t, kSlots> places_{};  // place + 1; 0 marks a free slot
  std::vector<uint32_t> colours_;
  unsigned count_ = 0;
};

inline uint32_t Rgb(const unsigned char* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; }

// Calls `visit` with each pixel that differs from the one before it,
// passing over rows equal to the row above; a false answer stops.
template <class Visit>
void ForEachNewPixel(const unsigned char* rgb, unsigned width, unsigned height, Visit&& visit) {
  const size_t rowBytes = size_t{width} * 3;
  for (unsigned y = 0; y < height; ++y) {
    const unsigned char* row = rgb + y * rowBytes;
    if (y > 0 && std::memcmp(row, row - rowBytes, rowBytes) == 0) continue;
    uint32_t previous = UINT32_MAX;  // no pixel matches it
    for (const unsigned char* p = row; p != row + rowBytes; p += 3) {
      const uint32_t colour = Rgb(p);
      if (colour == previous) continue;
      previous = colour;
      if (!visit(colour)) return;
    }
  }
}

// Grey levels of 1, 2 and 4 bits scale up by multiples of 255, 85 and 17.
inline unsigned GreyBits(unsigned value) {
  if (value == 0 || value == 255) return 1;
  if (value % 17 == 0) return value % 85 == 0 ? 2 : 4;
  return 8;
}

struct ColourMode {
  LodePNGColorType type = LCT_RGB;
  unsigned bits = 8;
  std::vector<uint32_t> palette;
};

// lodepng's automatic choice for opaque RGB: a palette when it pays, grey
// at the fewest bits its levels need, else RGB.
ColourMode ChooseColourMode(const unsigned char* rgb, unsigned width, unsigned height) {
  bool coloured = false;
  unsigned greyBits = 1;
  ColourTable colours;
  ForEachNewPixel(rgb, width, height, [&](uint32_t colour) {
    const unsigned r = colour >> 16;
    if (greyBits < 8) greyBits = std::max(greyBits, GreyBits(r));
    coloured = coloured || r != ((colour >> 8) & 0xFF) || r != (colour & 0xFF);
    if (!colours.PastPalette()) colours.Add(colour);
    return !(coloured && colours.PastPalette());
  });
  const size_t pixels = size_t{width} * height;
  const unsigned bits = coloured ? 8 : greyBits;
  const size_t n = colours.Count();
  const unsigned paletteBits = n <= 2 ? 1 : (n <= 4 ? 2 : (n <= 16 ? 4 : 8));
  ColourMode mode;
  if (n <= kPaletteColours && pixels >= n * 2 && !(!coloured && bits <= paletteBits)) {
    mode.type = LCT_PALETTE;
    mode.bits = paletteBits;
    mode.palette = colours.Colours();
    return mode;
  }
  mode.type = coloured ? LCT_RGB : LCT_GREY;
  mode.bits = bits;
  return mode;
}

// Values of fewer than 8 bits packed high bit first into zeroed bytes.
class BitWriter {
 public:
  explicit BitWriter(unsigned char* out) : out_(out) {}
  size_t Position() const { return position_; }

  // `value` below 2^count, count at most 8.
  void Put(unsigned value, unsigned count) {
    const size_t byte = position_ >> 3;
    const unsigned shift = position_ & 7;
    const unsigned window = value << (16 - shift - count);
    out_[byte] |= static_cast<unsigned char>(window >> 8);
    if (shift + count > 8) out_[byte + 1] |= static_cast<unsigned char>(window);
    position_ += count;
  }

  // Writes again the `count` bits from bit `from`, which lies at least 16
  // bits back (so the bytes read are never the ones being written).
  void Repeat(size_t from, size_t count) {
    while (count > 0) {
      const unsigned n = count < 8 ? static_cast<unsigned>(count) : 8;
      Put(Read(from, n), n);
      from += n;
      count -= n;
    }
  }

 private:
  unsigned Read(size_t from, unsigned count) const {
    const size_t byte = from >> 3;
    const unsigned shift = from & 7;
    unsigned window = unsigned{out_[byte]} << 8;
    if (shift + count > 8) window |= out_[byte + 1];
    return (window >> (16 - shift - count)) & ((1u << count) - 1);
  }

  unsigned char* out_;
  size_t position_ = 0;
};

// The pixels in a palette or grey mode as lodepng takes them raw (below
// 8 bits one stream of bits, rows not padded).
std::vector<unsigned char> Convert(const unsigned char* rgb, unsigned width, unsigned height, const ColourMode& mode) {
  ColourTable table;
  for (uint32_t colour : mode.palette) table.Add(colour);
  const bool palette = mode.type == LCT_PALETTE;
  uint32_t lastColour = palette ? mode.palette.front() : 0;
  unsigned lastPlace = 0;
  const auto value = [&](const unsigned char* p) -> unsigned {
    if (!palette) return p[0] >> (8 - mode.bits);
    const uint32_t colour = Rgb(p);
    if (colour != lastColour) {
      lastColour = colour;
      lastPlace = table.Place(colour);
    }
    return lastPlace;
  };
  const size_t rowBytes = size_t{width} * 3;
  const size_t rowBits = size_t{width} * mode.bits;
  std::vector<unsigned char> out((rowBits * height + 7) / 8);
  const unsigned char* end = rgb + rowBytes * height;
  if (mode.bits == 8 && !palette) {
    unsigned char* o = out.data();
    for (const unsigned char* row = rgb; row != end; row += rowBytes, o += width) {
      if (row != rgb && std::memcmp(row, row - rowBytes, rowBytes) == 0) {
        std::memcpy(o, o - width, width);
      } else {
        for (size_t x = 0; x < width; ++x) o[x] = row[x * 3];
      }
    }
    return out;
  }
  // A row equal to the one above is the same bits again.
  BitWriter bits(out.data());
  for (const unsigned char* row = rgb; row != end; row += rowBytes) {
    if (row != rgb && rowBits >= 16 && std::memcmp(row, row - rowBytes, rowBytes) == 0) {
      bits.Repeat(bits.Position() - rowBits, rowBits);
      continue;
    }
    for (const unsigned char* p = row; p != row + rowBytes; p += 3) bits.Put(value(p), mode.bits);
  }
  return out;
}

// lodepng's Paeth predictor, ties going to a, then b.
inline int Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - c - c);
  const int ab = pb < pa ? b : a;
  return (pc < pa && pc < pb) ? c : ab;
}

// A filtered byte's cost in lodepng's minimum-sum rule: its distance from
// zero as a signed byte, except that 255 counts as 0.
// (Written without a branch, so that the row loops vectorise.)
inline uint32_t SignedCost(unsigned char s) {
  const auto flip = static_cast<unsigned char>(static_cast<signed char>(s) >> 7);
  return static_cast<unsigned char>(s ^ flip);
}

bool SubCostsNothing(const unsigned char* row, size_t rowBytes, size_t step) {
  uint32_t sum = 0;
  for (size_t i = 0; i < step; ++i) sum += SignedCost(row[i]);
  for (size_t i = step; i < rowBytes; ++i) sum += SignedCost(static_cast<unsigned char>(row[i] - row[i - step]));
  return sum == 0;
}

// lodepng's minimum-sum choice of filter for each row of 8-bit samples,
// `step` bytes a pixel: the first smallest sum of none (unsigned), sub,
// up, average and Paeth.
std::vector<unsigned char> MinimumSumFilters(const unsigned char* image, unsigned width, unsigned height, size_t step) {
  const size_t rowBytes = width * step;
  std::vector<unsigned char> filters(height, 0);
  for (unsigned y = 0; y < height; ++y) {
    const unsigned char* row = image + y * rowBytes;
    if (y == 0) {
      // No row above: up is none, Paeth is sub, average halves the left byte.
      uint32_t none = 0, sub = 0, up = 0, average = 0;
      for (size_t i = 0; i < rowBytes; ++i) {
        const unsigned char left = i < step ? 0 : row[i - step];
        none += row[i];
        sub += SignedCost(static_cast<unsigned char>(row[i] - left));
        up += SignedCost(row[i]);
        average += SignedCost(static_cast<unsigned char>(row[i] - (left >> 1)));
      }
      const uint32_t sum[5] = {none, sub, up, average, sub};
      filters[y] = static_cast<unsigned char>(std::min_element(sum, sum + 5) - sum);
      continue;
    }
    const unsigned char* above = row - rowBytes;
    // A row equal to the one above costs nothing with up. Tried first,
    // none ties it only on a row of zeros, sub where each byte is its left
    // neighbour's or one less.
    if (std::memcmp(row, above, rowBytes) == 0) {
      const bool zeros = std::all_of(row, row + rowBytes, [](unsigned char b) { return b == 0; });
      filters[y] = zeros ? 0 : (SubCostsNothing(row, rowBytes, step) ? 1 : 2);
      continue;
    }
    uint32_t sum[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < step; ++i) {
      sum[0] += row[i];
      sum[1] += SignedCost(row[i]);
      sum[2] += SignedCost(static_cast<unsigned char>(row[i] - above[i]));
      sum[3] += SignedCost(static_cast<unsigned char>(row[i] - (above[i] >> 1)));
      sum[4] += SignedCost(static_cast<unsigned char>(row[i] - above[i]));
    }
    for (size_t i = step; i < rowBytes; ++i) {
      const int a = row[i - step], b = above[i], c = above[i - step];
      sum[0] += row[i];
      sum[1] += SignedCost(static_cast<unsigned char>(row[i] - a));
      sum[2] += SignedCost(static_cast<unsigned char>(row[i] - b));
      sum[3] += SignedCost(static_cast<unsigned char>(row[i] - ((a + b) >> 1)));
      sum[4] += SignedCost(static_cast<unsigned char>(row[i] - Paeth(a, b, c)));
    }
    // The first smallest wins.
    filters[y] = static_cast<unsigned char>(std::min_element(sum, sum + 5) - sum);
  }
  return filters;
}

}  // namespace

unsigned EncodeRgbPng(std::vector<unsigned char>& png, const unsigned char* rgb, unsigned width, unsigned height) {
  if (width == 0 || height == 0) return lodepng::encode(png, rgb, width, height, LCT_RGB, 8);
  const ColourMode mode = ChooseColourMode(rgb, width, height);
  std::vector<unsigned char> converted;
  const unsigned char* pixels = rgb;
  if (mode.type != LCT_RGB) {
    converted = Convert(rgb, width, height, mode);
    pixels = converted.data();
  }
  lodepng::State state;
  LodePNGColorMode& stored = state.info_png.color;
  stored.colortype = mode.type;
  stored.bitdepth = mode.bits;
  for (uint32_t c : mode.palette) {
    if (const unsigned error = lodepng_palette_add(&stored, c >> 16, (c >> 8) & 0xFF, c & 0xFF, 255)) return error;
  }
  // The raw pixels are already in the stored mode: lodepng converts nothing.
  if (const unsigned error = lodepng_color_mode_copy(&state.info_raw, &stored)) return error;
  state.encoder.auto_convert = 0;
  std::vector<unsigned char> filters;
  // lodepng leaves palette and sub-byte images unfiltered.
  if (mode.type != LCT_PALETTE && mode.bits == 8) {
    filters = MinimumSumFilters(pixels, width, height, mode.type == LCT_RGB ? 3 : 1);
    state.encoder.filter_strategy = LFS_PREDEFINED;
    state.encoder.predefined_filters = filters.data();
  }
  return lodepng::encode(png, pixels, width, height, state);
}

}  // namespace hostsim
