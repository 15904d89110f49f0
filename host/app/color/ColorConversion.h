#pragma once
// The host's colour conversions, as an editor without colour management
// does them. Components are in the units of the conversion suite: grey one
// intensity (1 = white), RGB and CMYK 0 … 1, Lab L 0 … 100 and a, b
// −128 … 127. RGB is the hub: grey and CMYK convert by formula, Lab through
// the sRGB and D50 Lab profiles, and every other pair through RGB.
#include <array>
#include <optional>

namespace hostapp::color {

enum class Space { Gray, RGB, CMYK, Lab };

// Number of components of a space.
int ComponentCount(Space space);

using Components = std::array<double, 4>;  // unused components are 0

// k = 1 − max(r, g, b); c = (1 − r − k) / (1 − k) and so on; black is
// (0, 0, 0, 1).
Components RgbToCmyk(double r, double g, double b);
// r = (1 − c)(1 − k) and so on.
Components CmykToRgb(double c, double m, double y, double k);
// Luminance 0.299 r + 0.587 g + 0.114 b.
double RgbToGray(double r, double g, double b);
Components LabToRgb(double l, double a, double b);  // clipped into 0 … 1
Components RgbToLab(double r, double g, double b);

// Any pair of spaces; components outside their range are clipped first.
// `inGamut` tells whether the result needed no clipping.
Components Convert(Space from, const Components& source, Space to, bool* inGamut = nullptr);

}  // namespace hostapp::color
