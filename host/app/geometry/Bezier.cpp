#include "geometry/Bezier.h"

#include <cmath>

namespace hostapp::geometry {

std::vector<Cubic> PathCubics(std::span<const Segment> segments, bool closed) {
  std::vector<Cubic> cubics;
  if (segments.empty()) return cubics;
  cubics.reserve(segments.size());
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    cubics.push_back({segments[i].anchor, segments[i].out, segments[i + 1].in, segments[i + 1].anchor});
  }
  if (closed) {
    const Segment& last = segments.back();
    const Segment& first = segments.front();
    cubics.push_back({last.anchor, last.out, first.in, first.anchor});
  }
  return cubics;
}

Point PointAt(const Cubic& c, double t) {
  const double mt = 1 - t;
  return c.p0 * (mt * mt * mt) + c.p1 * (3 * mt * mt * t) + c.p2 * (3 * mt * t * t) + c.p3 * (t * t * t);
}

bool IsDegenerate(const Cubic& c) { return c.p0 == c.p1 && c.p0 == c.p2 && c.p0 == c.p3; }

Point StartDirection(const Cubic& c) {
  for (Point next : {c.p1, c.p2, c.p3}) {
    if (next != c.p0) return next - c.p0;
  }
  return {};
}

Point EndDirection(const Cubic& c) {
  for (Point previous : {c.p2, c.p1, c.p0}) {
    if (previous != c.p3) return c.p3 - previous;
  }
  return {};
}

std::vector<double> TurningParameters(double v0, double v1, double v2, double v3) {
  // A third of the derivative: qa·t² + qb·t + qc.
  const double qa = -v0 + 3 * v1 - 3 * v2 + v3;
  const double qb = 2 * (v0 - 2 * v1 + v2);
  const double qc = v1 - v0;
  std::vector<double> roots;
  if (qa == 0) {
    if (qb != 0) roots.push_back(-qc / qb);
  } else {
    const double discriminant = qb * qb - 4 * qa * qc;
    // No real root: the coordinate never turns (a double root only touches).
    if (discriminant < 0) return {};
    // The cancellation-free form; a tiny qa sends one root far outside (0, 1).
    const double q = -0.5 * (qb + std::copysign(std::sqrt(discriminant), qb));
    if (q != 0) {
      roots.push_back(q / qa);
      roots.push_back(qc / q);
    }
  }
  std::erase_if(roots, [](double t) { return !(t > 0 && t < 1); });
  return roots;
}

Rect CubicBounds(const Cubic& c) {
  Rect bounds = Including(PointRect(c.p0), c.p3);
  // The curve stays within its control points: with both handles inside
  // the box of its ends (straight sides above all), that box is the answer.
  if (Contains(bounds, c.p1) && Contains(bounds, c.p2)) return bounds;
  for (double t : TurningParameters(c.p0.x, c.p1.x, c.p2.x, c.p3.x)) bounds = Including(bounds, PointAt(c, t));
  for (double t : TurningParameters(c.p0.y, c.p1.y, c.p2.y, c.p3.y)) bounds = Including(bounds, PointAt(c, t));
  return bounds;
}

}  // namespace hostapp::geometry
