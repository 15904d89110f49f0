#pragma once
// Transforming art in place: paths move their anchors and handles, art
// shown through a matrix (placed, raster, text, symbol) takes the matrix on,
// containers pass it to everything inside them.
#include "model/Art.h"

namespace hostapp {

struct TransformOptions {
  bool objects = true;      // move the geometry; containers pass the matrix down only then
  bool scaleLines = false;  // multiply stroke widths by lineScale
  double lineScale = 1;
};

enum class TransformResult {
  Done,
  BadMatrix,  // the matrix or the line scale is not finite, or the matrix flattens (determinant 0)
  OffCanvas,  // a point, a stroke width or a placement would leave the finite canvas
};

// Checks the whole result first: anything but Done leaves the art as it was.
TransformResult TransformArt(Art& art, const AIRealMatrix& matrix, const TransformOptions& options);

// The matrix that applies `first`, then `then`.
AIRealMatrix ConcatMatrices(const AIRealMatrix& first, const AIRealMatrix& then);

}  // namespace hostapp
