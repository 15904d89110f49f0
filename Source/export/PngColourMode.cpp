#include "export/PngColourMode.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {


// lodepng counts distinct colours up to one more than a palette holds.
constexpr unsigned kPaletteColours = 256;

// Distinct RGBA values (0xRRGGBBAA) in the order first met, counted up to
// one past a palette, each with its place in that order.
class ColourTable {
 public:
  bool PastPalette() const { return count_ > kPaletteColours; }
  unsigned Count() const { return count_; }
  const std::vector<uint32_t>& Colours() const { return colours_; }

  // Adds the colour if it is new (while the table is not past a palette).
  void Add(uint32_t rgba) {
    size_t slot = Slot(rgba);
    while (places_[slot] != 0) {
      if (values_[slot] == rgba) return;
      slot = (slot + 1) & (kSlots - 1);
    }
    ++count_;
    if (count_ > kPaletteColours) return;
    values_[slot] = rgba;
    places_[slot] = static_cast<uint16_t>(count_);
    colours_.push_back(rgba);
  }

  // The place of a colour the table holds.
  unsigned Place(uint32_t rgba) const {
    size_t slot = Slot(rgba);
    while (places_[slot] != 0 && values_[slot] != rgba) slot = (slot + 1) & (kSlots - 1);
    return places_[slot] - 1u;
  }

 private:
  static constexpr unsigned kSlotBits = 10;  // four times the most ever kept
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static size_t Slot(uint32_t rgba) { return (rgba * 2654435761u) >> (32 - kSlotBits); }
  std::array<uint32_t, kSlots> values_{};
  std::array<uint16_t, kSlots> places_{};  // place + 1; 0 marks a free slot
  std::vector<uint32_t> colours_;
  unsigned count_ = 0;
};

// What lodepng's colour statistics find in an 8-bit image.
struct ColourStats {
  bool coloured = false;
  bool alpha = false;  // partial alpha, or clear pixels a colour key can't mark
  bool key = false;    // every clear pixel has the key's colour, no opaque one has it
  unsigned keyR = 0, keyG = 0, keyB = 0;
  unsigned greyBits = 1;  // the bits every pixel's red value needs
  ColourTable colours;
};

template <size_t kChannels>
inline uint32_t Rgba(const unsigned char* p) {
  if constexpr (kChannels == 1) return p[0] * 0x01010100u | 0xFFu;
  if constexpr (kChannels == 2) return p[0] * 0x01010100u | p[1];
  if constexpr (kChannels == 3) return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | 0xFFu;
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Grey levels of 1, 2 and 4 bits scale up by multiples of 255, 85 and 17.
inline unsigned GreyBits(unsigned value) {
  if (value == 0 || value == 255) return 1;
  if (value % 17 == 0) return value % 85 == 0 ? 2 : 4;
  return 8;
}

// lodepng's rules for one pixel, in its order (a pixel met again changes
// nothing, so repeats are passed over).
void CountPixel(ColourStats& stats, uint32_t rgba) {
  const unsigned r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF, a = rgba & 0xFF;
  if (stats.greyBits < 8) stats.greyBits = std::max(stats.greyBits, GreyBits(r));
  stats.coloured = stats.coloured || r != g || r != b;
  if (!stats.alpha) {
    const bool matchesKey = stats.key && r == stats.keyR && g == stats.keyG && b == stats.keyB;
    if (a != 255 && (a != 0 || (stats.key && !matchesKey))) {
      stats.alpha = true;
      stats.key = false;
    } else if (a == 0 && !stats.key) {
      stats.key = true;
      stats.keyR = r;
      stats.keyG = g;
      stats.keyB = b;
    } else if (a == 255 && matchesKey) {
      stats.alpha = true;
      stats.key = false;
    }
  }
  if (!stats.colours.PastPalette()) stats.colours.Add(rgba);
}

// Calls `visit` with each pixel that differs from the one before it,
// passing over rows equal to the row above.
template <size_t kChannels, class Visit>
void ForEachNewPixel(const PngPixels& image, Visit&& visit) {
  const size_t rowBytes = size_t{image.width} * kChannels;
  for (unsigned y = 0; y < image.height; ++y) {
    const unsigned char* row = image.data + y * rowBytes;
    if (y > 0 && std::memcmp(row, row - rowBytes, rowBytes) == 0) continue;
    uint64_t previous = UINT64_MAX;  // no pixel matches it
    for (const unsigned char* p = row; p != row + rowBytes; p += kChannels) {
      const uint32_t rgba = Rgba<kChannels>(p);
      if (rgba == previous) continue;
      previous = rgba;
      if (!visit(rgba)) return;
    }
  }
}

template <size_t kChannels>
void GatherStats(const PngPixels& image, ColourStats& stats) {
  constexpr bool kCanColour = kChannels >= 3, kCanAlpha = kChannels % 2 == 0;
  ForEachNewPixel<kChannels>(image, [&](uint32_t rgba) {
    CountPixel(stats, rgba);
    // Past a palette, with colour and alpha, the answer is RGBA (or RGB).
    return !(stats.colours.PastPalette() && (stats.coloured || !kCanColour) && (stats.alpha || !kCanAlpha));
  });
  if (!stats.key || stats.alpha) return;
  // An opaque pixel met before the first clear one may have the key's colour.
  ForEachNewPixel<kChannels>(image, [&](uint32_t rgba) {
    const bool keyColour = (rgba >> 8) == (stats.keyR << 16 | stats.keyG << 8 | stats.keyB);
    if ((rgba & 0xFF) != 0 && keyColour) {
      stats.alpha = true;
      stats.key = false;
    }
    return !stats.alpha;
  });
}

ColourStats Stats(const PngPixels& image) {
  ColourStats stats;
  switch (image.channels) {
    case 1: GatherStats<1>(image, stats); break;
    case 2: GatherStats<2>(image, stats); break;
    case 3: GatherStats<3>(image, stats); break;
    default: GatherStats<4>(image, stats); break;
  }
  return stats;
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

template <size_t kChannels>
void Convert(const PngPixels& image, const PngColourMode& mode, unsigned char* out) {
  ColourTable table;
  for (uint32_t colour : mode.palette) table.Add(colour);
  const bool palette = mode.type == LCT_PALETTE;
  // A pixel's value below 8 bits: its palette place or its grey level.
  uint32_t lastColour = palette ? mode.palette.front() : 0;
  unsigned lastPlace = 0;
  const auto value = [&](uint32_t rgba) -> unsigned {
    if (!palette) return (rgba >> 24) >> (8 - mode.bitDepth);
    if (rgba != lastColour) {
      lastColour = rgba;
      lastPlace = table.Place(rgba);
    }
    return lastPlace;
  };
  const size_t rowBytes = size_t{image.width} * kChannels;
  const unsigned char* end = image.data + rowBytes * image.height;
  if (palette || mode.bitDepth < 8) {
    // A row equal to the one above is the same bits again.
    const size_t outRowBits = size_t{image.width} * mode.bitDepth;
    BitWriter bits(out);
    for (const unsigned char* row = image.data; row != end; row += rowBytes) {
      if (row != image.data && outRowBits >= 16 && std::memcmp(row, row - rowBytes, rowBytes) == 0) {
        bits.Repeat(bits.Position() - outRowBits, outRowBits);
        continue;
      }
      for (const unsigned char* p = row; p != row + rowBytes; p += kChannels) {
        bits.Put(value(Rgba<kChannels>(p)), mode.bitDepth);
      }
    }
    return;
  }
  const size_t outRowBytes = size_t{image.width} * PngBytesPerPixel(mode);
  for (const unsigned char* row = image.data; row != end; row += rowBytes, out += outRowBytes) {
    if (row != image.data && std::memcmp(row, row - rowBytes, rowBytes) == 0) {
      std::memcpy(out, out - outRowBytes, outRowBytes);
      continue;
    }
    unsigned char* o = out;
    const unsigned char* rowEnd = row + rowBytes;
    switch (mode.type) {
      case LCT_GREY:
        for (const unsigned char* p = row; p != rowEnd; p += kChannels) *o++ = p[0];
        break;
      case LCT_GREY_ALPHA:
        for (const unsigned char* p = row; p != rowEnd; p += kChannels, o += 2) {
          o[0] = p[0];
          o[1] = static_cast<unsigned char>(Rgba<kChannels>(p));
        }
        break;
      case LCT_RGB:
        for (const unsigned char* p = row; p != rowEnd; p += kChannels, o += 3) {
          const uint32_t rgba = Rgba<kChannels>(p);
          o[0] = static_cast<unsigned char>(rgba >> 24);
          o[1] = static_cast<unsigned char>(rgba >> 16);
          o[2] = static_cast<unsigned char>(rgba >> 8);
        }
        break;
      default:
        for (const unsigned char* p = row; p != rowEnd; p += kChannels, o += 4) {
          const uint32_t rgba = Rgba<kChannels>(p);
          for (int i = 0; i < 4; ++i) o[i] = static_cast<unsigned char>(rgba >> (24 - 8 * i));
        }
    }
  }
}

}  // namespace

size_t PngBytesPerPixel(const PngColourMode& mode) {
  switch (mode.type) {
    case LCT_GREY_ALPHA: return 2;
    case LCT_RGB: return 3;
    case LCT_RGBA: return 4;
    default: return 1;
  }
}

PngColourMode ChooseColourMode(const PngPixels& image) {
  const ColourStats stats = Stats(image);
  const size_t pixels = size_t{image.width} * image.height;
  bool alpha = stats.alpha, key = stats.key;
  unsigned bits = stats.coloured || alpha ? 8 : stats.greyBits;
  if (key && pixels <= 16) {
    // Too few pixels to be worth a tRNS chunk.
    alpha = true;
    key = false;
    bits = 8;
  }
  const bool grey = !stats.coloured;
  const size_t n = stats.colours.Count();
  const unsigned paletteBits = n <= 2 ? 1 : (n <= 4 ? 2 : (n <= 16 ? 4 : 8));
  const bool palette = n != 0 && n <= kPaletteColours && pixels >= n * 2 && !(grey && !alpha && bits <= paletteBits);
  PngColourMode mode;
  if (palette) {
    mode.type = LCT_PALETTE;
    mode.bitDepth = paletteBits;
    mode.palette = stats.colours.Colours();
    return mode;
  }
  mode.bitDepth = bits;
  mode.type = alpha ? (grey ? LCT_GREY_ALPHA : LCT_RGBA) : (grey ? LCT_GREY : LCT_RGB);
  if (key) {
    // The key as a 16-bit sample (the byte twice), cut to the bit depth.
    const unsigned mask = (1u << bits) - 1u;
    mode.keyDefined = true;
    mode.keyR = (stats.keyR * 257u) & mask;
    mode.keyG = (stats.keyG * 257u) & mask;
    mode.keyB = (stats.keyB * 257u) & mask;
  }
  return mode;
}

std::vector<unsigned char> ConvertPixels(const PngPixels& image, const PngColourMode& mode) {
  const size_t bits =
      size_t{image.width} * image.height * PngBytesPerPixel(mode) * (mode.bitDepth < 8 ? mode.bitDepth : 8);
  std::vector<unsigned char> out((bits + 7) / 8);
  switch (image.channels) {
    case 1: Convert<1>(image, mode, out.data()); break;
    case 2: Convert<2>(image, mode, out.data()); break;
    case 3: Convert<3>(image, mode, out.data()); break;
    default: Convert<4>(image, mode, out.data()); break;
  }
  return out;
}
