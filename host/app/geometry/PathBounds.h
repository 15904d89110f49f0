#pragma once
// Bounds of a path, with and without its stroke.
#include <optional>
#include <span>

#include "geometry/Bezier.h"
#include "geometry/Rect.h"

namespace hostapp::geometry {

enum class LineCap { Butt = 0, Round = 1, Projecting = 2 };
enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };

struct Stroke {
  double width = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  // Miter length over stroke width above which a miter join is bevelled.
  double miterLimit = 10;
};

// The exact bounds of the curves (anchors and the turning points between
// them); a lone anchor gives its point. No segments: no bounds.
std::optional<Rect> GeometricBounds(std::span<const Segment> segments, bool closed);

// The bounds of the painted stroke: the geometric bounds grown by half the
// stroke width on every side, widened further by the tips of miter joins
// within the miter limit and the corners of projecting caps. A width not
// above 0 strokes nothing and gives the geometric bounds.
std::optional<Rect> StrokedBounds(std::span<const Segment> segments, bool closed, const Stroke& stroke);

}  // namespace hostapp::geometry
