#pragma once
// How art is rendered into pixels: the raster options a payload gives, for
// the "rasterize" command and the raster writers.
#include <cstdint>
#include <optional>

#include "core/JsonFields.h"
#include "suites/RasterizeSuite.h"

enum RasterColorModel : uint32_t { kRasterRGB = 1, kRasterCMYK = 2, kRasterGrayscale = 3 };

struct RasterOptions {
  uint32_t colorModel = kRasterRGB;
  bool transparentBackground = false;
  double resolution = 72;  // pixels per inch, before the document scale
  bool writeLayers = false;
  uint32_t antiAlias = 2;  // 2 antialiased, 0 not
  bool maxEditability = false;
  bool preserveSpotColors = false;
  bool lzwCompression = true;
  std::optional<double> clippingMaskOffset;  // points
};

// "colorSpace" "RGB", "CMYK" or "Grayscale" (exact), absent or empty for the
// document's colour model; any other text, or a document model that can't
// be read or has no raster form, sets `ok` false. Strict keys of another
// type throw PayloadError; "transparentBackground" and "clippingMaskOffset"
// (in the document's ruler unit) are lenient.
RasterOptions ReadRasterOptions(const json& request, bool& ok);

// The host's rasterize type of the options' colour model, with an alpha
// channel for a transparent background; false for another model.
bool RasterizeTypeOf(const RasterOptions& options, AIRasterizeType& type);

// ReadRasterOptions for a raster writer: false for any option it can't
// read, a present option of the wrong type included.
bool ReadExportRasterOptions(const json& item, RasterOptions& options);
