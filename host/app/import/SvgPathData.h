#pragma once
// The path data of SVG ("d", points of polylines and polygons) as
// subpaths of Bézier segments, in the SVG's own coordinates.
#include <optional>
#include <string_view>
#include <vector>

#include "model/ArtData.h"

namespace hostapp::import {

using Subpaths = std::vector<PathData>;

// The whole d syntax: moves, lines, horizontal and vertical lines, cubic
// and quadratic curves with their smooth forms, elliptical arcs, closes,
// absolute and relative. Reading stops at the first error, keeping what
// came before it, as SVG renderers do.
Subpaths ParsePathData(std::string_view d);
// "x,y x,y …"; closed for polygons.
PathData ParsePoints(std::string_view points, bool closed);

// Ready-made shapes.
PathData EllipsePath(double cx, double cy, double rx, double ry);
PathData RectPath(double x, double y, double w, double h);

// Numbers in SVG's list syntax ("1.5-2e3,4 .5.5"); false at a malformed one.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}
  bool Next(double& value);
  bool Flag(bool& value);  // a 0 or 1 of an arc, which needs no separator
  void SkipSeparators();
  bool AtEnd();
  char Peek();
  void Advance() { ++at_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace hostapp::import
