/*
 * Turns document colours and raster pixels into the channel values one drawing pass paints. A
 * colour is taken in its source space, then OnPass converts it to the pass's model, picks the inks
 * that pass carries and rounds them to whole bytes. Custom colours go through their definition and
 * tint before that. PassPixelOf skips the conversion where the pixel already suits the pass.
 */
#include "render/PassColor.h"

#include <algorithm>
#include <cmath>

#include "color/ColorConversion.h"
#include "model/RasterPixels.h"

namespace hostapp::render {
namespace {

using color::Components;
using color::Space;

double Quantized(double v) {
  // Written as a negated test so that NaN also ends up as 0.
  if (!(v > 0)) return 0;
  if (v >= 1) return 1;
  return std::round(v * 255) / 255;
}

Space SpaceOf(const Pass& pass) {
  switch (pass.model) {
    case PixelModel::Gray:
      return Space::Gray;
    case PixelModel::CMYK:
      return Space::CMYK;
    case PixelModel::RGB:
      break;
  }
  return Space::RGB;
}

PassRgb OnPass(Space from, const Components& source, const Pass& pass) {
  const Space to = SpaceOf(pass);
  const Components c = from == to ? source : color::Convert(from, source, to);
  // The three-ink pass takes the first three components. The black pass has ink 3, so it goes on
  // to c[3] and repeats it on all three channels.
  if (to == Space::RGB || (to == Space::CMYK && pass.ink == kCmyInks)) {
    return {Quantized(c[0]), Quantized(c[1]), Quantized(c[2])};
  }
  const double v = Quantized(to == Space::CMYK ? c[static_cast<size_t>(pass.ink)] : c[0]);
  return {v, v, v};
}

// A custom colour's tint towards paper.
Components Tinted(Space space, Components c, double tint) {
  // Tint 0 keeps the full colour and 1 leaves paper. At tint 0.25 a CMYK ink of 0.8 becomes 0.6,
  // while an RGB component of 0.2 becomes 0.4, since paper is 0 in one and 1 in the other.
  const double strength = 1 - std::clamp(tint, 0.0, 1.0);
  if (space == Space::CMYK) {
    for (double& v : c) v *= strength;
    return c;
  }
  // The result is then RGB, which is why PassColorOf hands it on as RGB and not as Lab.
  if (space == Space::Lab) c = color::Convert(Space::Lab, c, Space::RGB);
  for (int i = 0; i < 3; ++i) c[i] = 1 - (1 - c[i]) * strength;
  return c;
}

}  // namespace

std::optional<PassRgb> PassColorOf(const Color& color, const DocumentPaint* paint, const Pass& pass) {
  const auto& v = color.values;
  switch (color.kind) {
    case ColorKind::Gray:
      // The stored value counts ink, so 0 turns into level 1, the paper of the grey and RGB
      // passes.
      return OnPass(Space::Gray, {1 - v[0], 0, 0, 0}, pass);
    case ColorKind::Four:
      return OnPass(Space::CMYK, v, pass);
    case ColorKind::Three:
      return OnPass(Space::RGB, v, pass);
    case ColorKind::Custom: {
      const CustomColor* custom = paint != nullptr ? paint->Custom(color.ref) : nullptr;
      if (custom == nullptr) return std::nullopt;
      const CustomDefinition& d = custom->definition;
      const Space space = d.kind == CustomKind::Four ? Space::CMYK : d.kind == CustomKind::Three ? Space::RGB : Space::Lab;
      const Components tinted = Tinted(space, d.values, color.tint);
      return OnPass(space == Space::Lab ? Space::RGB : space, tinted, pass);
    }
    case ColorKind::Pattern:
    case ColorKind::Gradient:
    case ColorKind::None:
      break;
  }
  return std::nullopt;
}

PassRgb PaperOf(const Pass& pass) {
  if (pass.model == PixelModel::CMYK) return {0, 0, 0};
  return {1, 1, 1};
}

PassRgb PassPixelOf(const uint8_t* pixel, int baseSpace, const Pass& pass) {
  constexpr double kByte = 1.0 / 255;
  switch (baseSpace) {
    case kRasterGray:
      if (pass.model != PixelModel::CMYK) {
        const double g = pixel[0] * kByte;
        return {g, g, g};
      }
      return OnPass(Space::Gray, {pixel[0] * kByte, 0, 0, 0}, pass);
    case kRasterCMYK:
      if (pass.model == PixelModel::CMYK && pass.ink == kCmyInks) {
        return {pixel[0] * kByte, pixel[1] * kByte, pixel[2] * kByte};
      }
      if (pass.model == PixelModel::CMYK) {
        const double ink = pixel[pass.ink] * kByte;
        return {ink, ink, ink};
      }
      return OnPass(Space::CMYK, {pixel[0] * kByte, pixel[1] * kByte, pixel[2] * kByte, pixel[3] * kByte}, pass);
    default:
      if (pass.model == PixelModel::RGB) return {pixel[0] * kByte, pixel[1] * kByte, pixel[2] * kByte};
      return OnPass(Space::RGB, {pixel[0] * kByte, pixel[1] * kByte, pixel[2] * kByte, 0}, pass);
  }
}

}  // namespace hostapp::render
