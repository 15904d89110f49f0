#include "import/RasterArt.h"

#include "import/VectorContent.h"

namespace hostapp::import {

std::unique_ptr<Art> NewRasterArt(const DecodedImage& image, const AIRealMatrix& matrix) {
  auto art = NewDetachedArt(kRasterArt);
  RasterData& raster = *art->As<RasterData>();
  raster.pixelWidth = image.width;
  raster.pixelHeight = image.height;
  raster.box = {0, static_cast<AIReal>(image.height), static_cast<AIReal>(image.width), 0};
  raster.matrix = matrix;
  return art;
}

AIRealMatrix NaturalImageMatrix(const DecodedImage& image, double left, double top) {
  const double sx = 72.0 / image.ppiX, sy = 72.0 / image.ppiY;
  return {static_cast<AIReal>(sx), 0, 0, static_cast<AIReal>(sy), static_cast<AIReal>(left),
          static_cast<AIReal>(top - image.height * sy)};
}

}  // namespace hostapp::import
