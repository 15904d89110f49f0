// PNG through lodepng: the header is read first, so an image past the
// limits is refused before its pixels are inflated.
#include <lodepng.h>

#include <cmath>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"

namespace hostapp::import {

double SaneResolution(double ppi) { return std::isfinite(ppi) && ppi >= 1 && ppi <= 1e6 ? ppi : 72; }

namespace {

// Frees lodepng's state and output on every way out.
struct PngState {
  LodePNGState state;
  unsigned char* out = nullptr;
  PngState() { lodepng_state_init(&state); }
  ~PngState() {
    lodepng_state_cleanup(&state);
    free(out);
  }
};

}  // namespace

std::optional<DecodedImage> DecodePng(const std::vector<uint8_t>& bytes, PixelBudget* budget) {
  PngState png;
  unsigned width = 0, height = 0;
  if (lodepng_inspect(&width, &height, &png.state, bytes.data(), bytes.size()) != 0) return std::nullopt;
  if (!ImageSizeAllowed(width, height)) return std::nullopt;
  if (budget != nullptr && !budget->Take(width, height)) return std::nullopt;

  const LodePNGColorMode& file = png.state.info_png.color;
  const bool alpha = lodepng_can_have_alpha(&file) != 0;
  const bool gray = file.colortype == LCT_GREY || file.colortype == LCT_GREY_ALPHA;
  DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.space = gray ? PixelSpace::Gray : PixelSpace::Rgb;
  image.alpha = alpha;
  png.state.info_raw.bitdepth = 8;
  png.state.info_raw.colortype = gray ? (alpha ? LCT_GREY_ALPHA : LCT_GREY) : (alpha ? LCT_RGBA : LCT_RGB);
  png.state.decoder.read_text_chunks = 0;
  // What a 16-bit image with alpha inflates to, plus the filter bytes.
  png.state.decoder.zlibsettings.max_output_size = static_cast<size_t>(width) * height * 8 + height + 1024;
  if (lodepng_decode(&png.out, &width, &height, &png.state, bytes.data(), bytes.size()) != 0) return std::nullopt;

  const size_t size = static_cast<size_t>(width) * height * image.Channels();
  image.pixels = std::make_shared<const std::vector<uint8_t>>(png.out, png.out + size);
  const LodePNGInfo& info = png.state.info_png;
  if (info.phys_defined != 0 && info.phys_unit == 1) {
    // Pixels a metre can't state a whole number of pixels an inch: 2835
    // is 72.009. Resolutions that near a whole number are taken as it.
    auto perInch = [](unsigned perMetre) {
      const double ppi = perMetre * 0.0254;
      return SaneResolution(std::abs(ppi - std::round(ppi)) < 0.05 ? std::round(ppi) : ppi);
    };
    image.ppiX = perInch(info.phys_x);
    image.ppiY = perInch(info.phys_y);
  }
  return image;
}

}  // namespace hostapp::import
