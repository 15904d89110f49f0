#pragma once
// Axis-aligned rectangles with y growing upwards: top is the larger y.
#include "geometry/Point.h"

namespace hostapp::geometry {

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr double Width(const Rect& r) { return r.right - r.left; }
constexpr double Height(const Rect& r) { return r.top - r.bottom; }

// The zero-size rectangle at p, the start of a bounds accumulation.
constexpr Rect PointRect(Point p) { return {p.x, p.y, p.x, p.y}; }

// The smallest rectangle holding both (side by side: min left, max top, ...).
Rect Union(const Rect& a, const Rect& b);
// The smallest rectangle holding r and p.
Rect Including(const Rect& r, Point p);

// Rectangles that only touch along a border or at a corner overlap.
bool Overlap(const Rect& a, const Rect& b);
// Points on the border are inside.
bool Contains(const Rect& r, Point p);
// `inner` lies within `outer`, borders included.
bool Contains(const Rect& outer, const Rect& inner);
// Width or height not above 0 (NaN sizes count as empty).
bool IsEmpty(const Rect& r);

// left += h, right -= h, top -= v, bottom += v: negative amounts grow it.
Rect Inset(const Rect& r, double h, double v);
// Every side moved outwards by `amount`.
Rect Outset(const Rect& r, double amount);

}  // namespace hostapp::geometry
