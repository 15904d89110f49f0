#pragma once
// Pixels read from an image file, before they become raster art.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hostapp::import {

enum class PixelSpace : uint8_t { Gray, Rgb, Cmyk };

// 8 bits a channel, rows top to bottom, channels interleaved, the alpha
// channel (when there is one) last. The pixels are shared: copies of the
// raster art made from them point at the same bytes.
struct DecodedImage {
  int width = 0;
  int height = 0;
  PixelSpace space = PixelSpace::Rgb;
  bool alpha = false;
  double ppiX = 72;  // the resolution the file states, else 72
  double ppiY = 72;
  std::shared_ptr<const std::vector<uint8_t>> pixels;

  int Channels() const { return (space == PixelSpace::Gray ? 1 : space == PixelSpace::Rgb ? 3 : 4) + (alpha ? 1 : 0); }
  // Size in points at the stated resolution.
  double WidthPoints() const { return width * 72.0 / ppiX; }
  double HeightPoints() const { return height * 72.0 / ppiY; }
};

// The pixels the images of one file may still decode to, all together.
struct PixelBudget {
  int64_t left = 0;
  bool exceeded = false;  // an image was refused for it
  // Takes the image's pixels from the budget; false, and exceeded, when they pass it.
  bool Take(int64_t width, int64_t height) {
    if (width * height > left) {
      exceeded = true;
      return false;
    }
    left -= width * height;
    return true;
  }
};

// Each answers nothing for bytes it can't read or an image past the size
// limits (ImportLimits.h) or the budget, which are checked before the pixels are.
std::optional<DecodedImage> DecodePng(const std::vector<uint8_t>& bytes, PixelBudget* budget = nullptr);
std::optional<DecodedImage> DecodeJpeg(const std::vector<uint8_t>& bytes, PixelBudget* budget = nullptr);
std::optional<DecodedImage> DecodeTiff(const std::vector<uint8_t>& bytes);
// The first frame of a GIF.
std::optional<DecodedImage> DecodeGif(const std::vector<uint8_t>& bytes);

// A resolution read from a file; 72 for none, nonsense or a zero.
double SaneResolution(double ppi);

}  // namespace hostapp::import
