#pragma once
// Segment lists of ready-made shapes.
#include <vector>

#include "geometry/Bezier.h"
#include "geometry/Rect.h"

namespace hostapp::geometry {

// The four corners of a closed rectangle path, from the top-left corner:
// counter-clockwise (down the left side first) or, reversed, clockwise.
std::vector<Segment> RectangleSegments(const Rect& r, bool reversed);

}  // namespace hostapp::geometry
