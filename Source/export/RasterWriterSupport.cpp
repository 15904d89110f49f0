#include "export/RasterWriters.h"

#include "export/Rasterizing.h"

namespace {

// The border the raster preparation adds on every side.
constexpr size_t kRasterBorder = 3;

}  // namespace

bool RasterizeTrimmedPixels(const RasterOptions& options, const AIRealRect& rasterArea, PixelBuffer& trimmed) {
  AIArtHandle raster = RasterizeExportArt(options, rasterArea);
  if (raster == nullptr) return false;
  bool ok = false;
  trimmed = ReadRasterPixels(raster, ok);
  // Cut in place: one buffer of the raster's size, not two.
  return ok && CropPixelBuffer(trimmed, kRasterBorder, kRasterBorder, trimmed);
}
