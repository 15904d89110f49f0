#pragma once
// Colours as one drawing pass sees them: RGB drawn as itself; CMYK as
// cyan, magenta and yellow on the three channels of one pass and black on
// a pass of its own; grey as a grey level. Channels composite on their
// own, so each ink reads back as if drawn alone.
#include <optional>

#include "model/Colors.h"
#include "render/Renderer.h"

namespace hostapp::render {

// The CMYK pass that carries cyan, magenta and yellow at once.
constexpr int kCmyInks = -1;

struct Pass {
  PixelModel model = PixelModel::RGB;
  int ink = 0;  // CMYK: kCmyInks, or 3 black
};

// Each component a whole byte over 255, so drawn flat it reads back exact.
struct PassRgb {
  double r = 0, g = 0, b = 0;
};

// Nothing for colours that paint nothing (none, gradients, patterns).
std::optional<PassRgb> PassColorOf(const Color& color, const DocumentPaint* paint, const Pass& pass);
// The paper: white, i.e. no ink.
PassRgb PaperOf(const Pass& pass);

// A pixel of raster art in its colour space, bytes in the host's order
// without alpha, as the pass's value(s).
PassRgb PassPixelOf(const uint8_t* pixel, int baseSpace, const Pass& pass);

}  // namespace hostapp::render
