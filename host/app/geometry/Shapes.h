#pragma once
// Segment lists of ready-made shapes.
#include <array>
#include <vector>

#include "geometry/Bezier.h"
#include "geometry/Rect.h"

namespace hostapp::geometry {

// The four corners of a closed rectangle path, from the top-left corner:
// counter-clockwise (down the left side first) or, reversed, clockwise.
std::array<Point, 4> RectangleCorners(const Rect& r, bool reversed);
// The same corners as the segments of the path.
std::vector<Segment> RectangleSegments(const Rect& r, bool reversed);

}  // namespace hostapp::geometry
