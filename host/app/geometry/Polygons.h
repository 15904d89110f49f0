#pragma once
// Areas as polygons, for the pathfinder and stroke outlines. Areas are
// combined by Clipper on integer coordinates: kPolygonScale units a point,
// a thousandth of a point, well under the flattening tolerance.
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "geometry/Flatten.h"
#include "geometry/Point.h"

namespace hostapp::geometry {

constexpr double kPolygonScale = 1000;

enum class FillRule { NonZero, EvenOdd };

// A clean area: contours that neither cross nor overlap, outer contours
// counter-clockwise (positive area, y up), holes clockwise.
struct Region {
  ClipperLib::Paths paths;
  bool Empty() const { return paths.empty(); }
};

// The area closed polylines cover under the fill rule (open ones are
// taken as closed).
Region AreaOf(std::span<const Polyline> outlines, FillRule rule);
// The same for one closed polygon given by its corners.
Region AreaOfPolygon(std::span<const Point> corners, FillRule rule);

Region Unite(std::span<const Region> regions);
Region Intersect(const Region& a, const Region& b);
Region Subtract(const Region& from, const Region& cut);
// What an odd number of the regions covers.
Region Exclude(std::span<const Region> regions);

double Area(const Region& region);
// Connected pieces: each outer contour with the holes directly inside it.
std::vector<Region> Pieces(const Region& region);
// The contours in points, each closed (its first point not repeated).
std::vector<std::vector<Point>> Contours(const Region& region);
// One corner of a contour in points.
Point PointOfUnits(const ClipperLib::IntPoint& p);
// A coordinate in units, as regions are made of them: clamped far beyond
// any canvas (far inside Clipper's range), rounded half away from zero.
// Inline: a barcode's modules take eight each.
inline ClipperLib::cInt ToUnits(double v) {
  constexpr double kCoordinateLimit = 1e9;
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit) * kPolygonScale;
  // Below 2^52 the fraction left after truncating is exact.
  const auto whole = static_cast<ClipperLib::cInt>(v);
  const double fraction = v - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}
inline ClipperLib::IntPoint UnitsOf(const Point& p) { return ClipperLib::IntPoint(ToUnits(p.x), ToUnits(p.y)); }

enum class LineCap { Butt, Round, Projecting };
enum class LineJoin { Miter, Round, Bevel };

struct StrokeShape {
  double width = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 10;
  std::vector<double> dashes;  // dash, gap, dash, …; empty: solid
  double dashOffset = 0;
};

// The area a stroke of the polyline paints: the line offset by half the
// width on both sides, with the caps at open ends (and dash ends) and the
// joins at corners.
Region StrokeOutline(const Polyline& line, const StrokeShape& stroke);

// Cuts a polyline into its dashes: open polylines, in order.
std::vector<Polyline> DashPolyline(const Polyline& line, std::span<const double> dashes, double offset);

}  // namespace hostapp::geometry
