#pragma once
// Applying matrices to geometry. An affine map of a Bézier curve is the
// curve of the mapped control points, so paths transform exactly.
#include <span>

#include "geometry/Bezier.h"
#include "geometry/Matrix.h"
#include "geometry/Rect.h"

namespace hostapp::geometry {

Segment Transformed(const Segment& segment, const Matrix& m);
// Anchors and both handles of every segment, in place.
void TransformSegments(std::span<Segment> segments, const Matrix& m);

// The bounds of the rectangle's four mapped corners (a box shown through a
// matrix, as placed or raster art is).
Rect TransformedBounds(const Rect& r, const Matrix& m);

}  // namespace hostapp::geometry
