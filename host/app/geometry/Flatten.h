#pragma once
// Paths as polylines, for the polygon work (pathfinder, stroke outlines).
#include <span>
#include <vector>

#include "geometry/Bezier.h"

namespace hostapp::geometry {

// No point of a flattened curve is farther than this from the true curve:
// a hundredth of a point, under a pixel even at 6400 %.
constexpr double kFlattenTolerance = 0.01;
// Enough for the tolerance on any curve that fits on the canvas.
constexpr int kMaxPiecesPerCurve = 1024;

struct Polyline {
  std::vector<Point> points;
  bool closed = false;  // the last point joins the first; it is not repeated
};

// How many equal parameter steps keep the curve within `tolerance` of its
// chords (from the curve's second differences), 1 to kMaxPiecesPerCurve.
int PiecesFor(const Cubic& c, double tolerance);

// Every anchor is kept exactly; straight sides give just their ends. A
// tolerance not above 0 uses kFlattenTolerance.
Polyline Flatten(std::span<const Segment> segments, bool closed, double tolerance = kFlattenTolerance);

}  // namespace hostapp::geometry
