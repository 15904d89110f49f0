#pragma once
// Drawing a set of art into one new raster art.
#include <cstdint>

#include "suites/ArtTypes.h"
#include "suites/ColorConversionSuite.h"

constexpr const char* kAIRasterizeSuite = "AI Rasterize Suite";
constexpr ai_int32 kAIRasterizeSuiteVersion = 12;

enum AIRasterizeType : ai_int32 {
  kRasterizeRGB = 0,
  kRasterizeCMYK = 1,
  kRasterizeGrayscale = 2,
  kRasterizeBitmap = 3,  // not drawn by the stand-in
  kRasterizeARGB = 4,
  kRasterizeACMYK = 5,
  kRasterizeAGrayscale = 6,
};

enum AIRasterizeOptions : ai_int32 {
  kRasterizeOptionsNone = 0,
  kRasterizeOptionsDoLayers = 0x1,
  kRasterizeOptionsAgainstBlack = 0x2,
  kRasterizeOptionsDontAlign = 0x4,
  kRasterizeOptionsOutlineText = 0x8,
  kRasterizeOptionsSpotColorRasterOk = 0x200,
};

// The largest raster Rasterize makes: sides and pixels past these answer
// kBadParameterErr.
constexpr ai_int32 kMaxRasterizeSide = 32767;
constexpr int64_t kMaxRasterizePixels = int64_t{1} << 28;

constexpr ai_int16 kRasterizeAntialiasNone = 1;
constexpr ai_int16 kRasterizeAntialiasArt = 2;

struct AIRasterizeSettings {
  AIRasterizeType type = kRasterizeRGB;
  AIReal resolution = 72;  // pixels per inch
  ai_int16 antialiasing = kRasterizeAntialiasArt;
  AIRasterizeOptions options = kRasterizeOptionsNone;
  AIColorConvertOptions ccoptions;  // the default record: as the document converts
  AIBoolean preserveSpotColors = false;
};

// Answers false to stop; the stand-in never calls it.
using AIRasterizeProgressProc = AIBoolean (*)(ai_int32 current, ai_int32 total);

struct AIRasterizeSuite {
  // The bounds of the set's art, strokes included. Errors: kBadParameterErr
  // for a set whose art has no geometry.
  AIErr (*ComputeArtBounds)(AIArtSetHandle set, AIRealRect* bounds, AIBoolean honorCropBox);
  // Draws the set's art inside the bounds into a new raster art placed by
  // the paint order relative to `prep`; the art stays. The raster covers the
  // bounds' top left at 72 / resolution points a pixel, with
  // round(width × resolution / 72) by round(height × resolution / 72)
  // pixels (see host/README.md). Errors: kBadParameterErr for a type the
  // host does not draw, a resolution not above 0 or not finite, empty
  // bounds, or a raster past the pixel budget.
  AIErr (*Rasterize)(AIArtSetHandle set, const AIRasterizeSettings* settings, const AIRealRect* bounds,
                     ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* raster, AIRasterizeProgressProc progress);
};
