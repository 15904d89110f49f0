#pragma once
// Raster art made from decoded pixels.
#include <memory>

#include "import/DecodedImage.h"
#include "model/Art.h"

namespace hostapp::import {

// Detached raster art of the image: its box is the pixel grid (y up, row
// 0 at the top), `matrix` maps it into the document.
std::unique_ptr<Art> NewRasterArt(const DecodedImage& image, const AIRealMatrix& matrix);
// The matrix that shows the image at its stated resolution with its top
// left corner at (left, top).
AIRealMatrix NaturalImageMatrix(const DecodedImage& image, double left, double top);

}  // namespace hostapp::import
