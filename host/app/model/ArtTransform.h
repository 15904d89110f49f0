#pragma once
// Transforming art in place: paths move their anchors and handles, art
// shown through a matrix (placed, raster, text, symbol) takes the matrix on,
// containers pass it to everything inside them.
#include "model/Art.h"

namespace hostapp {

struct TransformOptions {
  bool objects = true;      // move the geometry
  bool scaleLines = false;  // multiply stroke widths by lineScale
  double lineScale = 1;
};

void TransformArt(Art& art, const AIRealMatrix& matrix, const TransformOptions& options);

// The matrix that applies `first`, then `then`.
AIRealMatrix ConcatMatrices(const AIRealMatrix& first, const AIRealMatrix& then);

}  // namespace hostapp
