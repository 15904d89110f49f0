#pragma once
// Paint, transforms and lengths of SVG, as the reader turns them into the
// host's art styles and matrices.
#include <optional>
#include <string>
#include <string_view>

#include "model/ArtStyle.h"
#include "suites/AITypes.h"

namespace hostapp::import {

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  AIRealPoint Apply(AIRealPoint p) const;
  double Scale() const;  // the square root of the determinant's size: how widths scale
};
Affine operator*(const Affine& outer, const Affine& inner);  // inner first
// A transform list ("translate(10) rotate(30 5 5) matrix(…)"); identity
// for what can't be read.
Affine ParseTransform(std::string_view text);

// The paint an element inherits and may change.
struct SvgPaint {
  std::optional<Color> fill = Color{ColorKind::Three, {0, 0, 0, 0}};  // none: no fill
  std::optional<Color> stroke;
  double strokeWidth = 1;
  bool evenOdd = false;
};

// Colours: none, #rgb, #rrggbb, rgb() in numbers or percent, the basic
// named colours, currentColor as black. Gradients and patterns named by
// url(#…) are simplified to `reference` (the first stop's colour, found by
// the reader), grey when there is none. False for a text it can't read.
bool ParseSvgColor(std::string_view text, std::optional<Color>& color, const std::optional<Color>& reference);

// A length in points; user units and px count as points.
std::optional<double> ParseLength(std::string_view text);

// An art style of the paint, widths scaled by `scale`; `opacity` below 1
// becomes the art's opacity.
StyleRef StyleOfPaint(const SvgPaint& paint, double scale, double opacity);

std::string_view Trim(std::string_view text);

}  // namespace hostapp::import
