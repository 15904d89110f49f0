// The PNG writer's presets against lodepng's own defaults: the colour mode
// worked out ahead, the pixels converted to it and the predefined filters
// give the very file the defaults give, which libpng reads back whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <lodepng.h>

#include "RasterFiles.h"
#include "export/PngPresets.h"
#include "export/ZlibCompress.h"

namespace {

struct Image {
  std::vector<unsigned char> bytes;
  unsigned width = 0, height = 0;
  size_t channels = 3;
  PngPixels Pixels() const { return {bytes.data(), width, height, channels}; }
};

// Smooth gradients with noise and flat bands, so that every filter wins
// some rows; `alpha` sets the fourth channel of each pixel from its index.
Image Photo(unsigned width, unsigned height, size_t channels, unsigned (*alpha)(size_t)) {
  Image image{std::vector<unsigned char>(size_t{width} * height * channels), width, height, channels};
  std::mt19937 random(7);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      unsigned char* p = &image.bytes[(size_t{y} * width + x) * channels];
      const unsigned band = (y / 8) % 4;
      const auto noise = static_cast<int>(random() % 7) - 3;
      p[0] = static_cast<unsigned char>(band == 0 ? 200 : x * 3 + noise);
      p[1] = static_cast<unsigned char>(band == 1 ? (x + y) / 2 : x / 2 + y * 5 + (band == 2 ? noise : 0));
      p[2] = static_cast<unsigned char>(band == 3 ? random() : x ^ y);
      if (channels == 4) p[3] = static_cast<unsigned char>(alpha(size_t{y} * width + x));
    }
  }
  return image;
}

// Rows that each favour one filter: repeats of a random row (up), rows of
// one random colour (sub), small values after a random row (none).
Image FilterBands() {
  constexpr unsigned kWidth = 90, kHeight = 48;
  Image image{std::vector<unsigned char>(size_t{kWidth} * kHeight * 3), kWidth, kHeight, 3};
  std::mt19937 random(11);
  for (unsigned y = 0; y < kHeight; ++y) {
    unsigned char* row = &image.bytes[size_t{y} * kWidth * 3];
    const unsigned char* above = y == 0 ? nullptr : row - size_t{kWidth} * 3;
    const unsigned kind = (y / 4) % 3;
    const auto colour = static_cast<unsigned char>(random());
    for (unsigned i = 0; i < kWidth * 3; ++i) {
      if (kind == 0) row[i] = y % 4 == 0 ? static_cast<unsigned char>(random()) : above[i];
      if (kind == 1) row[i] = static_cast<unsigned char>(colour + i % 3);
      if (kind == 2) row[i] = y % 4 == 0 ? static_cast<unsigned char>(random()) : static_cast<unsigned char>((i / 3) % 2 * 40 + i % 3);
    }
  }
  return image;
}

unsigned Opaque(size_t) { return 255; }
unsigned Ramp(size_t i) { return i % 256; }
unsigned ClearOrOpaque(size_t i) { return i % 3 == 0 ? 0 : 255; }

// An image of `channels` whose pixel at (x, y) is `rgba(x, y)` (0xRRGGBBAA;
// grey images take the red byte, grey and alpha red and alpha).
template <class Rgba>
Image Drawn(unsigned width, unsigned height, size_t channels, Rgba rgba) {
  Image image{std::vector<unsigned char>(size_t{width} * height * channels), width, height, channels};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      unsigned char* p = &image.bytes[(size_t{y} * width + x) * channels];
      const uint32_t c = rgba(x, y);
      const unsigned char bytes[4] = {static_cast<unsigned char>(c >> 24), static_cast<unsigned char>(c >> 16),
                                      static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)};
      if (channels == 1) p[0] = bytes[0];
      if (channels == 2) {
        p[0] = bytes[0];
        p[1] = bytes[3];
      }
      for (size_t i = 0; channels >= 3 && i < channels; ++i) p[i] = bytes[i];
    }
  }
  return image;
}

// `colours` distinct colours (all with colour), repeated across the image.
Image FewColours(unsigned colours) {
  return Drawn(64, 64, 3, [colours](unsigned x, unsigned y) {
    const unsigned c = (y * 64 + x) % colours;
    return (c & 0xFF) << 24 | (c >> 8) << 16 | 9u << 8 | 0xFF;
  });
}

Image Greys() {
  Image image = Photo(40, 40, 3, Opaque);
  for (size_t i = 0; i < image.bytes.size(); i += 3) image.bytes[i + 1] = image.bytes[i + 2] = image.bytes[i];
  return image;
}

// A page: bands of rows repeated, shapes of a few `levels` of grey or
// colour, so that rows and runs repeat as they do on a drawn page.
Image Page(unsigned width, unsigned height, size_t channels, std::vector<uint32_t> levels) {
  return Drawn(width, height, channels, [&](unsigned x, unsigned y) {
    const unsigned band = y / 5, shape = (x / 7 + band) % (levels.size() + 2);
    return shape < levels.size() && band % 2 == 1 ? levels[shape] : levels[0];
  });
}

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;

// Opaque colours over every red and green value, and the clear pixels
// (each fourth in the first rows) of one colour: a colour key.
uint32_t ManyColoursKeyed(unsigned x, unsigned y) {
  return y < 4 && x % 4 == 0 ? 0x0A141E00 : (x & 0xFF) << 24 | (y & 0xFF) << 16 | 0x40FF;
}

// lodepng's defaults (the file the writer must give), or with the presets.
std::string Encode(const Image& image, bool preset) {
  LodePNGState state;
  lodepng_state_init(&state);
  state.encoder.zlibsettings.custom_zlib = ZlibCompress;
  constexpr LodePNGColorType kTypes[] = {LCT_GREY, LCT_GREY_ALPHA, LCT_RGB, LCT_RGBA};
  state.info_raw.colortype = state.info_png.color.colortype = kTypes[image.channels - 1];
  PngPreset settings;
  const unsigned char* pixels = image.bytes.data();
  if (preset) pixels = PresetPngEncoding(state, image.Pixels(), settings);
  unsigned char* out = nullptr;
  size_t size = 0;
  const unsigned error =
      pixels == nullptr ? 1 : lodepng_encode(&out, &size, pixels, image.width, image.height, &state);
  std::string file = error == 0 ? std::string(reinterpret_cast<char*>(out), size) : "error " + std::to_string(error);
  std::free(out);
  lodepng_state_cleanup(&state);
  return file;
}

// The image's pixels as libpng expands them: 8-bit RGBA.
std::vector<uint8_t> AsRgba(const Image& image) {
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < image.bytes.size(); i += image.channels) {
    const unsigned char* p = &image.bytes[i];
    const bool grey = image.channels < 3;
    const uint8_t alpha = image.channels % 2 == 0 ? p[image.channels - 1] : 255;
    rgba.insert(rgba.end(), {p[0], grey ? p[0] : p[1], grey ? p[0] : p[2], alpha});
  }
  return rgba;
}

struct PresetCase {
  const char* name;
  Image image;
  int colorType;  // as stored, read by libpng
  int bitDepth = 8;
  bool transparency = false;  // an alpha channel or a tRNS chunk
};

TEST(PngPresets, FileIsTheOneLodepngDefaultsWrite) {
  const std::vector<uint32_t> fourGreys = {kWhite, kBlack, 0x555555FF, 0xAAAAAAFF};
  const std::vector<uint32_t> greys16 = {kWhite, kBlack, 0x111111FF, 0x444444FF, 0x777777FF, 0xEEEEEEFF};
  const std::vector<uint32_t> twoColours = {kWhite, 0xFF0000FF};
  const std::vector<uint32_t> fourColours = {kWhite, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
  const std::vector<uint32_t> clearAndColours = {0x00000000, 0xFF000080, 0x00FF00FF, 0x2040FFFF, 0x102030C0};
  const PresetCase cases[] = {
      {"RGB photo", Photo(97, 61, 3, Opaque), PNG_COLOR_TYPE_RGB},
      {"RGB filter bands", FilterBands(), PNG_COLOR_TYPE_RGB},
      {"RGBA with partial alpha", Photo(97, 61, 4, Ramp), PNG_COLOR_TYPE_RGBA, 8, true},
      {"RGBA opaque (stored as RGB)", Photo(97, 61, 4, Opaque), PNG_COLOR_TYPE_RGB},
      {"RGBA clear pixels of many colours", Photo(97, 61, 4, ClearOrOpaque), PNG_COLOR_TYPE_RGBA, 8, true},
      {"RGBA clear pixels of one colour (a colour key)", Drawn(300, 260, 4, ManyColoursKeyed), PNG_COLOR_TYPE_RGB, 8,
       true},
      {"the key's colour opaque before the first clear pixel",
       Drawn(300, 260, 4,
             [](unsigned x, unsigned y) { return x == 0 && y == 0 ? 0x0A141EFF : ManyColoursKeyed(x, y); }),
       PNG_COLOR_TYPE_RGBA, 8, true},
      {"a key in 16 pixels (too few for tRNS)",
       Drawn(4, 4, 4, [](unsigned x, unsigned y) { return x + y == 0 ? 0u : (x * 60 + y) << 24 | 0x1020FF; }),
       PNG_COLOR_TYPE_RGBA, 8, true},
      {"RGB of 256 colours (a palette)", FewColours(256), PNG_COLOR_TYPE_PALETTE},
      {"RGB of 257 colours", FewColours(257), PNG_COLOR_TYPE_RGB},
      {"RGB greys (stored as grey)", Greys(), PNG_COLOR_TYPE_GRAY},
      {"one pixel wide", Photo(1, 300, 3, Opaque), PNG_COLOR_TYPE_RGB},
      {"one row", Photo(300, 1, 3, Opaque), PNG_COLOR_TYPE_RGB},
      {"a blank page", Page(203, 40, 3, {kWhite}), PNG_COLOR_TYPE_GRAY, 1},
      {"black on white", Page(203, 40, 3, {kWhite, kBlack}), PNG_COLOR_TYPE_GRAY, 1},
      {"black on white, 8 pixels a row", Page(64, 40, 3, {kWhite, kBlack}), PNG_COLOR_TYPE_GRAY, 1},
      {"four greys", Page(101, 40, 3, fourGreys), PNG_COLOR_TYPE_GRAY, 2},
      {"greys of 4 bits", Page(101, 40, 4, greys16), PNG_COLOR_TYPE_GRAY, 4},
      {"two colours", Page(203, 40, 3, twoColours), PNG_COLOR_TYPE_PALETTE, 1},
      {"four colours", Page(99, 40, 3, fourColours), PNG_COLOR_TYPE_PALETTE, 2},
      {"five colours and alpha", Page(99, 40, 4, clearAndColours), PNG_COLOR_TYPE_PALETTE, 4, true},
      {"few colours, too few pixels for a palette",
       Drawn(3, 1, 3, [&](unsigned x, unsigned) { return fourColours[x + 1]; }), PNG_COLOR_TYPE_RGB},
      {"greys on white (white rows cost nothing with sub)",
       Drawn(101, 40, 3,
             [](unsigned x, unsigned y) { return y % 10 < 8 ? kWhite : (x * 2 + 1) * 0x01010100u | 0xFF; }),
       PNG_COLOR_TYPE_GRAY},
      {"grey bytes, black and white", Page(203, 40, 1, {kWhite, kBlack}), PNG_COLOR_TYPE_GRAY, 1},
      {"grey bytes of every level", Drawn(256, 9, 1, [](unsigned x, unsigned) { return x << 24; }),
       PNG_COLOR_TYPE_GRAY},
      {"grey and alpha, white and clear black (a grey key)",
       Page(203, 40, 2, {kWhite, 0x00000000}), PNG_COLOR_TYPE_GRAY, 1, true},
      {"grey and alpha of many pairs",
       Drawn(300, 20, 2, [](unsigned x, unsigned y) { return (x & 0xFF) << 24 | (y * 12); }),
       PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
  };
  const auto path =
      (std::filesystem::temp_directory_path() / ("png-presets-" + std::to_string(getpid()) + ".png")).string();
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string preset = Encode(c.image, true);
    ASSERT_EQ(preset.rfind("\x89PNG", 0), 0u) << preset.substr(0, 16);
    EXPECT_TRUE(preset == Encode(c.image, false));
    std::ofstream(path, std::ios::binary) << preset;
    const export_test::PngFile file = export_test::ReadPng(path);
    ASSERT_TRUE(file.read);
    EXPECT_EQ(file.colorType, c.colorType);
    EXPECT_EQ(file.bitDepth, c.bitDepth);
    EXPECT_EQ(file.transparency, c.transparency);
    EXPECT_TRUE(file.rgba == AsRgba(c.image));
  }
  std::filesystem::remove(path);
}

TEST(PngPresets, RowsChooseTheirFilter) {
  const std::vector<unsigned char> filters = MinimumSumFilters(FilterBands().Pixels());
  ASSERT_EQ(filters.size(), 48u);
  const std::set<unsigned char> chosen(filters.begin(), filters.end());
  EXPECT_EQ(chosen.size(), 5u);  // average and Paeth win the odd row too
  EXPECT_EQ(filters[2], 2);  // a repeated row
  EXPECT_EQ(filters[6], 1);  // a row of one colour
  EXPECT_EQ(filters[9], 0);  // small values under a random row
}

}  // namespace
