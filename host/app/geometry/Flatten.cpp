#include "geometry/Flatten.h"

#include <algorithm>
#include <cmath>

namespace hostapp::geometry {
namespace {

double DistanceToChord(Point p, Point from, Point to) {
  const Point chord = to - from;
  const double lengthSquared = Dot(chord, chord);
  const double t = lengthSquared > 0 ? std::clamp(Dot(p - from, chord) / lengthSquared, 0.0, 1.0) : 0.0;
  return Length(p - (from + chord * t));
}

}  // namespace

int PiecesFor(const Cubic& c, double tolerance) {
  // The curve lies in the hull of its control points: handles near the
  // chord (straight sides above all) keep the whole curve near it.
  if (DistanceToChord(c.p1, c.p0, c.p3) <= tolerance && DistanceToChord(c.p2, c.p0, c.p3) <= tolerance) return 1;
  // N equal steps stay within 3/4 · max|Δ²P| / N² of the chords.
  const double secondDifference = std::max(Length(c.p2 - c.p1 * 2 + c.p0), Length(c.p3 - c.p2 * 2 + c.p1));
  const double pieces = std::ceil(std::sqrt(0.75 * secondDifference / tolerance));
  if (!(pieces >= 1)) return 1;  // straight, or not a number
  return pieces >= kMaxPiecesPerCurve ? kMaxPiecesPerCurve : static_cast<int>(pieces);
}

Polyline Flatten(std::span<const Segment> segments, bool closed, double tolerance) {
  if (!(tolerance > 0)) tolerance = kFlattenTolerance;
  Polyline line;
  line.closed = closed;
  if (segments.empty()) return line;
  line.points.push_back(segments.front().anchor);
  for (const Cubic& cubic : PathCubics(segments, closed)) {
    const int pieces = PiecesFor(cubic, tolerance);
    for (int k = 1; k < pieces; ++k) line.points.push_back(PointAt(cubic, static_cast<double>(k) / pieces));
    line.points.push_back(cubic.p3);
  }
  // The closing curve ends on the first anchor.
  if (closed && line.points.size() > 1) line.points.pop_back();
  return line;
}

}  // namespace hostapp::geometry
