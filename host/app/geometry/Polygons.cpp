/*
 * Turns polylines into regions on an integer grid, combines, measures and splits those regions,
 * and outlines strokes, dashed or solid. Points are scaled to units on the way in, and Area and
 * PointOfUnits undo the scale on the way out. Simple shapes take shortcuts past the clipper; the
 * rest goes through Run, which gives outer contours and holes opposite windings. The non-zero
 * operations depend on those windings, so a Region put together elsewhere has to follow them too.
 */
#include "geometry/Polygons.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/AxisRectangles.h"

namespace hostapp::geometry {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

Path ToPath(std::span<const Point> points) {
  Path path;
  path.reserve(points.size());
  for (const Point& p : points) path.push_back(IntPoint(ToUnits(p.x), ToUnits(p.y)));
  return path;
}

ClipperLib::PolyFillType FillTypeOf(FillRule rule) {
  return rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

// Both path sets are added as closed polygons, and one fill rule serves for subject and clip
// alike. The operations that need a single set pass an empty clip.
Region Run(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, ClipperLib::PolyFillType fill) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  Region result;
  clipper.Execute(type, result.paths, fill, fill);
  return result;
}

// Nesting alternates between outer contours and holes, so an island inside a hole becomes a piece
// of its own. A ring with a disc in its middle gives two pieces: the ring with its hole, then the
// disc.
void AddPieces(const ClipperLib::PolyNode& node, std::vector<Region>& pieces) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (child->IsHole()) {
      AddPieces(*child, pieces);
      continue;
    }
    Region piece;
    piece.paths.push_back(child->Contour);
    for (const ClipperLib::PolyNode* hole : child->Childs) piece.paths.push_back(hole->Contour);
    pieces.push_back(std::move(piece));
    for (const ClipperLib::PolyNode* hole : child->Childs) AddPieces(*hole, pieces);
  }
}

ClipperLib::JoinType JoinTypeOf(LineJoin join) {
  switch (join) {
    case LineJoin::Round:
      return ClipperLib::jtRound;
    case LineJoin::Bevel:
      return ClipperLib::jtSquare;
    case LineJoin::Miter:
      break;
  }
  return ClipperLib::jtMiter;
}

ClipperLib::EndType OpenEndOf(LineCap cap) {
  switch (cap) {
    case LineCap::Round:
      return ClipperLib::etOpenRound;
    case LineCap::Projecting:
      return ClipperLib::etOpenSquare;
    case LineCap::Butt:
      break;
  }
  return ClipperLib::etOpenButt;
}

// Whether the polygon turns the same way, strictly, at every corner and
// goes round once: then it is clean as it stands (no crossing, no repeated
// or collinear point) under either fill rule.
bool StrictlyConvex(const Path& path) {
  const size_t n = path.size();
  if (n < 3) return false;
  int turn = 0;
  int xFlips = 0;
  int yFlips = 0;
  int lastDx = 0;
  int lastDy = 0;
  for (size_t i = 0; i < n; ++i) {
    const IntPoint& a = path[i];
    const IntPoint& b = path[(i + 1) % n];
    const IntPoint& c = path[(i + 2) % n];
    // Clamped coordinates reach 1e12 units, so differences reach 2e12 and their products 4e24, far
    // past 64 bits.
    const __int128 cross = static_cast<__int128>(b.X - a.X) * (c.Y - b.Y) - static_cast<__int128>(b.Y - a.Y) * (c.X - b.X);
    const int sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    // A zero cross product means a repeated or collinear point, or a side that doubles back; such
    // a path is left to the clipper.
    if (sign == 0 || (turn != 0 && sign != turn)) return false;
    turn = sign;
    const int dx = (b.X > a.X) - (b.X < a.X);
    const int dy = (b.Y > a.Y) - (b.Y < a.Y);
    // Equal turns alone don't prove convexity: a pentagram turns one way at every corner but winds
    // round twice. Its direction flips at least three times along an axis, which the limit of two
    // rejects.
    if (dx != 0 && lastDx != 0 && dx != lastDx) ++xFlips;
    if (dy != 0 && lastDy != 0 && dy != lastDy) ++yFlips;
    if (dx != 0) lastDx = dx;
    if (dy != 0) lastDy = dy;
  }
  // Once round, the direction along each axis flips twice at most (the
  // wrap from the last side to the first counted too).
  return xFlips <= 2 && yFlips <= 2;
}

}  // namespace

Region AreaOfPolygon(std::span<const Point> corners, FillRule rule) {
  if (corners.size() < 3) return Region{};
  Path path = ToPath(corners);
  if (IsAxisRectangle(path)) {
    // A module or frame: convex, turning the way its first corner turns.
    const __int128 turn = static_cast<__int128>(path[1].X - path[0].X) * (path[2].Y - path[1].Y) -
                          static_cast<__int128>(path[1].Y - path[0].Y) * (path[2].X - path[1].X);
    // Regions need their outer contours counter-clockwise, so a clockwise rectangle is reversed.
    if (turn < 0) std::reverse(path.begin(), path.end());
    return Region{{std::move(path)}};
  }
  if (StrictlyConvex(path)) {
    // Most art is a plain shape: no need to run the clipper on it.
    if (!ClipperLib::Orientation(path)) std::reverse(path.begin(), path.end());
    return Region{{std::move(path)}};
  }
  // The fill rule matters from here on, since the outline may cross itself. The shortcuts above
  // can ignore it because a convex outline covers the same area under either rule.
  return Run(ClipperLib::ctUnion, Paths{std::move(path)}, {}, FillTypeOf(rule));
}

Region AreaOf(std::span<const Polyline> outlines, FillRule rule) {
  if (outlines.size() == 1) return AreaOfPolygon(outlines.front().points, rule);
  Paths paths;
  paths.reserve(outlines.size());
  for (const Polyline& outline : outlines) {
    // Fewer than three points enclose no area.
    if (outline.points.size() >= 3) paths.push_back(ToPath(outline.points));
  }
  return Run(ClipperLib::ctUnion, paths, {}, FillTypeOf(rule));
}

Region Unite(std::span<const Region> regions) {
  // A region is clean already; on its own it is its own union.
  if (regions.size() == 1) return regions.front();
  if (std::optional<Region> united = UniteRectangles(regions)) return std::move(*united);
  Paths all;
  for (const Region& region : regions) all.insert(all.end(), region.paths.begin(), region.paths.end());
  // An outer contour counts +1 and a hole -1, so each region adds 1 where it covers a point and 0
  // elsewhere. A non-zero sum therefore means that at least one region covers it.
  return Run(ClipperLib::ctUnion, all, {}, ClipperLib::pftNonZero);
}

Region Intersect(const Region& a, const Region& b) {
  if (std::optional<Region> common = IntersectRectangles(a, b)) return std::move(*common);
  return Run(ClipperLib::ctIntersection, a.paths, b.paths, ClipperLib::pftNonZero);
}

Region Subtract(const Region& from, const Region& cut) {
  return Run(ClipperLib::ctDifference, from.paths, cut.paths, ClipperLib::pftNonZero);
}

Region Exclude(std::span<const Region> regions) {
  // Every region on its own is clean, so counting its contours even-odd
  // counts how many regions cover a point.
  Paths all;
  for (const Region& region : regions) all.insert(all.end(), region.paths.begin(), region.paths.end());
  return Run(ClipperLib::ctUnion, all, {}, ClipperLib::pftEvenOdd);
}

double Area(const Region& region) {
  double area = 0;
  for (const Path& path : region.paths) area += ClipperLib::Area(path);
  // Holes have negative area and subtract themselves. The scale is squared because this is an
  // area: a 10 by 10 point square is 1e8 units, divided by 1e6 to give 100.
  return area / (kPolygonScale * kPolygonScale);
}

// A region's flat list of contours doesn't say which hole belongs to which outline. A union into a
// PolyTree recovers that nesting, and AddPieces then walks it.
std::vector<Region> Pieces(const Region& region) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(region.paths, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Region> pieces;
  AddPieces(tree, pieces);
  return pieces;
}

Point PointOfUnits(const IntPoint& p) {
  return {static_cast<double>(p.X) / kPolygonScale, static_cast<double>(p.Y) / kPolygonScale};
}

std::vector<std::vector<Point>> Contours(const Region& region) {
  std::vector<std::vector<Point>> contours;
  contours.reserve(region.paths.size());
  for (const Path& path : region.paths) {
    std::vector<Point> contour;
    contour.reserve(path.size());
    for (const IntPoint& p : path) contour.push_back(PointOfUnits(p));
    contours.push_back(std::move(contour));
  }
  return contours;
}

// Walks the line once, carrying the rest of the current dash or gap across corners. With dashes
// {3, 2} and offset 4, a line from x = 0 to 10 starts 1 into the gap, so the dashes run from 1 to
// 4 and from 6 to 9.
std::vector<Polyline> DashPolyline(const Polyline& line, std::span<const double> dashes, double offset) {
  double pattern = 0;
  for (double d : dashes) pattern += std::max(d, 0.0);
  if (dashes.empty() || !(pattern > 0) || line.points.size() < 2) return {line};

  std::vector<Point> points = line.points;
  // The closing side is dashed like the others. A dash that runs over the starting corner comes
  // out as two pieces.
  if (line.closed) points.push_back(line.points.front());
  // Where in the pattern the line starts.
  double phase = std::fmod(offset, pattern);
  // fmod keeps the sign of the offset: -1 in a pattern of 5 becomes 4.
  if (phase < 0) phase += pattern;
  size_t index = 0;
  while (phase >= std::max(dashes[index % dashes.size()], 0.0)) {
    phase -= std::max(dashes[index % dashes.size()], 0.0);
    ++index;
  }
  double left = std::max(dashes[index % dashes.size()], 0.0) - phase;  // of the current dash or gap
  bool on = index % 2 == 0;

  std::vector<Polyline> pieces;
  Polyline current;
  if (on) current.points.push_back(points.front());
  for (size_t i = 1; i < points.size(); ++i) {
    Point from = points[i - 1];
    const Point to = points[i];
    double length = Length(to - from);
    while (length > left) {
      // Both `from` and `length` shrink to what remains of the side after each cut, so this
      // fraction is of the remainder, not of the whole side.
      const Point cut = from + (to - from) * (left / length);
      if (on) {
        current.points.push_back(cut);
        pieces.push_back(std::move(current));
        current = {};
      } else {
        // The end of a gap is the first point of the next dash.
        current.points.push_back(cut);
      }
      length -= left;
      from = cut;
      on = !on;
      ++index;
      left = std::max(dashes[index % dashes.size()], 0.0);
    }
    left -= length;
    // Corners inside a dash stay in its polyline, so the stroke gets a join there instead of two
    // caps.
    if (on) current.points.push_back(to);
  }
  if (on && current.points.size() >= 2) pieces.push_back(std::move(current));
  return pieces;
}

Region StrokeOutline(const Polyline& line, const StrokeShape& stroke) {
  Region result;
  if (!(stroke.width > 0) || line.points.empty()) return result;
  // The arc tolerance is in units like the paths: 0.01 points is 10 units.
  ClipperLib::ClipperOffset offset(std::max(stroke.miterLimit, 1.0), kFlattenTolerance * kPolygonScale);
  const ClipperLib::JoinType join = JoinTypeOf(stroke.join);
  if (stroke.dashes.empty()) {
    // etClosedLine offsets both sides of a closed line, giving a band rather than a filled, grown
    // polygon.
    offset.AddPath(ToPath(line.points), join, line.closed ? ClipperLib::etClosedLine : OpenEndOf(stroke.cap));
  } else {
    for (const Polyline& dash : DashPolyline(line, stroke.dashes, stroke.dashOffset)) {
      offset.AddPath(ToPath(dash.points), join, OpenEndOf(stroke.cap));
    }
  }
  Paths outline;
  // Half the width goes to each side: a 2 point stroke offsets by 1000 units.
  offset.Execute(outline, stroke.width / 2 * kPolygonScale);
  // Offsetting leaves overlapping pieces where a stroke crosses itself.
  return Run(ClipperLib::ctUnion, outline, {}, ClipperLib::pftNonZero);
}

}  // namespace hostapp::geometry
