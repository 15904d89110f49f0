/*
 * Builds 2D affine matrices, composes them and applies them to points. ApplyToVector leaves the
 * translation out, so a direction keeps its meaning wherever the shape is moved.
 */
#include "geometry/Matrix.h"

#include <cmath>

namespace hostapp::geometry {

Matrix Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

Matrix Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

Matrix Rotation(double angle) {
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  return {cosine, sine, -sine, cosine, 0, 0};
}

// Order matters: scaling by 2 and then moving by 3 along x takes x = 1 to 5, while the reverse
// order gives 8.
Matrix Concat(const Matrix& first, const Matrix& then) {
  return {
      then.a * first.a + then.c * first.b,
      then.b * first.a + then.d * first.b,
      then.a * first.c + then.c * first.d,
      then.b * first.c + then.d * first.d,
      then.a * first.tx + then.c * first.ty + then.tx,
      then.b * first.tx + then.d * first.ty + then.ty,
  };
}

Matrix ThenTranslate(const Matrix& m, double dx, double dy) {
  Matrix moved = m;
  moved.tx += dx;
  moved.ty += dy;
  return moved;
}

Point Apply(const Matrix& m, Point p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

Point ApplyToVector(const Matrix& m, Point v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

}  // namespace hostapp::geometry
