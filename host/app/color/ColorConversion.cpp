/*
 * Converts colours between four spaces by clipping the source into range, taking it to RGB and
 * going on from there to the target. `Convert` drives this through `ToRgb` and `FromRgb`; the Lab
 * steps run on a pair of Little CMS transforms shared by all calls. A single flag gathers every
 * clip along the way and becomes the gamut answer.
 */
#include "color/ColorConversion.h"

#include <algorithm>

#include <lcms2.h>

namespace hostapp::color {
namespace {

// Sets `clipped` but never resets it, so one flag can collect the outcome of several calls; the
// caller starts it at false.
double Clip(double value, double low, double high, bool& clipped) {
  if (value < low) {
    clipped = true;
    return low;
  }
  if (value > high) {
    clipped = true;
    return high;
  }
  return value;
}

// The sRGB ↔ D50 Lab transforms, made once.
struct LabTransforms {
  cmsHTRANSFORM toRgb = nullptr;
  cmsHTRANSFORM toLab = nullptr;
  LabTransforms() {
    cmsHPROFILE rgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    // Without the one-pixel cache a transform keeps no changing state between calls, so threads
    // can share it.
    toRgb = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    toLab = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    // A finished transform no longer needs its profiles, so they can be closed here.
    cmsCloseProfile(rgb);
    cmsCloseProfile(lab);
  }
  ~LabTransforms() {
    if (toRgb != nullptr) cmsDeleteTransform(toRgb);
    if (toLab != nullptr) cmsDeleteTransform(toLab);
  }
};

const LabTransforms& Transforms() {
  // Built on first use; C++ guarantees that this happens once even when threads arrive together.
  static const LabTransforms transforms;
  return transforms;
}

// Lab colours outside the RGB gamut come back clipped.
Components LabToRgbClipped(double l, double a, double b, bool& clipped) {
  const double lab[3] = {l, a, b};
  double rgb[3] = {0, 0, 0};
  cmsDoTransform(Transforms().toRgb, lab, rgb, 1);
  return {Clip(rgb[0], 0, 1, clipped), Clip(rgb[1], 0, 1, clipped), Clip(rgb[2], 0, 1, clipped), 0};
}

Components ToRgb(Space from, const Components& s) {
  switch (from) {
    case Space::Gray: return {s[0], s[0], s[0], 0};
    case Space::RGB: return {s[0], s[1], s[2], 0};
    case Space::CMYK: return CmykToRgb(s[0], s[1], s[2], s[3]);
    case Space::Lab: return LabToRgb(s[0], s[1], s[2]);
  }
  return {};
}

Components FromRgb(Space to, const Components& rgb) {
  switch (to) {
    case Space::Gray: return {RgbToGray(rgb[0], rgb[1], rgb[2]), 0, 0, 0};
    case Space::RGB: return rgb;
    case Space::CMYK: return RgbToCmyk(rgb[0], rgb[1], rgb[2]);
    case Space::Lab: return RgbToLab(rgb[0], rgb[1], rgb[2]);
  }
  return {};
}

}  // namespace

int ComponentCount(Space space) {
  switch (space) {
    case Space::Gray: return 1;
    case Space::CMYK: return 4;
    case Space::RGB:
    case Space::Lab: return 3;
  }
  return 0;
}

Components RgbToCmyk(double r, double g, double b) {
  const double k = 1 - std::max({r, g, b});
  // Black would make the divisor 1 - k below zero-valued, so it is answered separately.
  if (k >= 1) return {0, 0, 0, 1};
  // For (0.5, 0.25, 0), k is 0.5 and the result is (0, 0.5, 1, 0.5).
  return {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
}

Components CmykToRgb(double c, double m, double y, double k) {
  return {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k), 0};
}

double RgbToGray(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

Components LabToRgb(double l, double a, double b) {
  bool clipped = false;
  return LabToRgbClipped(l, a, b, clipped);
}

Components RgbToLab(double r, double g, double b) {
  const double rgb[3] = {r, g, b};
  double lab[3] = {0, 0, 0};
  cmsDoTransform(Transforms().toLab, rgb, lab, 1);
  return {lab[0], lab[1], lab[2], 0};
}

Components Convert(Space from, const Components& source, Space to, bool* inGamut) {
  bool clipped = false;
  Components s{};
  const int count = ComponentCount(from);
  for (int i = 0; i < count; ++i) {
    if (from == Space::Lab) {
      s[i] = i == 0 ? Clip(source[0], 0, 100, clipped) : Clip(source[i], -128, 127, clipped);
    } else {
      s[i] = Clip(source[i], 0, 1, clipped);
    }
  }
  // Equal spaces skip the trip through RGB, so an in-range colour comes back unchanged.
  Components result = from == to ? s : FromRgb(to, ToRgb(from, s));
  // `ToRgb` drops the clip flag of its Lab step, so the step is repeated just to learn whether the
  // colour left the RGB range. Lab to Lab never passes through RGB and needs no such test.
  if (from == Space::Lab && to != Space::Lab) LabToRgbClipped(s[0], s[1], s[2], clipped);
  if (inGamut != nullptr) *inGamut = !clipped;
  return result;
}

}  // namespace hostapp::color
