#pragma once
// Affine matrices. A matrix maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
#include "geometry/Point.h"

namespace hostapp::geometry {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

Matrix Translation(double dx, double dy);
Matrix Scaling(double sx, double sy);
// A positive angle (radians) turns counter-clockwise, y being up.
Matrix Rotation(double angle);

// The matrix that applies `first`, then `then`.
Matrix Concat(const Matrix& first, const Matrix& then);
// `m` followed by a move of (dx, dy): only the translation changes.
Matrix ThenTranslate(const Matrix& m, double dx, double dy);

Point Apply(const Matrix& m, Point p);
// Without the translation: how the matrix maps a direction.
Point ApplyToVector(const Matrix& m, Point v);

}  // namespace hostapp::geometry
