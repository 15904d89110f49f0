// The PNG writer's presets against lodepng's own defaults: where the
// colour type is certain to stay, the predefined filters and fixed colour
// type give the very file the defaults give; elsewhere nothing is preset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <lodepng.h>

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

// `colours` distinct colours (all with colour), repeated across the image.
Image FewColours(unsigned colours) {
  Image image{std::vector<unsigned char>(size_t{64} * 64 * 3), 64, 64, 3};
  for (size_t i = 0; i < size_t{64} * 64; ++i) {
    const auto c = static_cast<unsigned>(i % colours);
    image.bytes[i * 3] = static_cast<unsigned char>(c);
    image.bytes[i * 3 + 1] = static_cast<unsigned char>(c >> 8);
    image.bytes[i * 3 + 2] = 9;
  }
  return image;
}

Image Greys() {
  Image image = Photo(40, 40, 3, Opaque);
  for (size_t i = 0; i < image.bytes.size(); i += 3) image.bytes[i + 1] = image.bytes[i + 2] = image.bytes[i];
  return image;
}

// The writer's state: lodepng's defaults with zlib doing the compression.
std::string Encode(const Image& image, bool preset, bool* kept = nullptr) {
  LodePNGState state;
  lodepng_state_init(&state);
  state.encoder.zlibsettings.custom_zlib = ZlibCompress;
  const LodePNGColorType type = image.channels == 4 ? LCT_RGBA : LCT_RGB;
  state.info_raw.colortype = state.info_png.color.colortype = type;
  std::vector<unsigned char> filters;
  if (preset) PresetPngEncoding(state, image.Pixels(), filters);
  if (kept != nullptr) *kept = state.encoder.auto_convert == 0;
  unsigned char* out = nullptr;
  size_t size = 0;
  const unsigned error = lodepng_encode(&out, &size, image.bytes.data(), image.width, image.height, &state);
  std::string file = error == 0 ? std::string(reinterpret_cast<char*>(out), size) : "error " + std::to_string(error);
  std::free(out);
  lodepng_state_cleanup(&state);
  return file;
}

struct PresetCase {
  const char* name;
  Image image;
  bool kept;  // the colour type is certain to stay, so presets are set
};

TEST(PngPresets, FileIsTheOneLodepngDefaultsWrite) {
  const PresetCase cases[] = {
      {"RGB photo", Photo(97, 61, 3, Opaque), true},
      {"RGB filter bands", FilterBands(), true},
      {"RGBA with partial alpha", Photo(97, 61, 4, Ramp), true},
      {"RGBA opaque (stored as RGB)", Photo(97, 61, 4, Opaque), false},
      {"RGBA clear or opaque (a colour key may do)", Photo(97, 61, 4, ClearOrOpaque), false},
      {"RGB of 256 colours (a palette)", FewColours(256), false},
      {"RGB of 257 colours", FewColours(257), true},
      {"RGB greys (stored as grey)", Greys(), false},
      {"one pixel wide", Photo(1, 300, 3, Opaque), true},
      {"one row", Photo(300, 1, 3, Opaque), true},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool kept = false;
    const std::string preset = Encode(c.image, true, &kept);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(KeepsRawColourType(c.image.Pixels()), c.kept);
    EXPECT_EQ(preset.rfind("\x89PNG", 0), 0u) << preset.substr(0, 16);
    EXPECT_TRUE(preset == Encode(c.image, false));
  }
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
