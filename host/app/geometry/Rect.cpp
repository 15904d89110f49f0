/*
 * Combines, compares and resizes rectangles whose top is the larger y, which is why the vertical
 * tests and signs run opposite to the horizontal ones.
 */
#include "geometry/Rect.h"

#include <algorithm>

namespace hostapp::geometry {

// No rectangle is treated as empty here: a default Rect would pull the origin into the result, so
// accumulation starts from PointRect.
Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Rect Including(const Rect& r, Point p) { return Union(r, PointRect(p)); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool Contains(const Rect& r, Point p) { return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top; }

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
         inner.top <= outer.top;
}

bool IsEmpty(const Rect& r) { return !(Width(r) > 0) || !(Height(r) > 0); }

// Too large an inset crosses the sides, which IsEmpty then reports.
Rect Inset(const Rect& r, double h, double v) { return {r.left + h, r.top - v, r.right - h, r.bottom + v}; }

Rect Outset(const Rect& r, double amount) { return Inset(r, -amount, -amount); }

}  // namespace hostapp::geometry
