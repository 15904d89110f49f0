#pragma once
// Plain arithmetic on host rectangles (y up) and reals.
#include <algorithm>
#include <cmath>

#include "suites/AITypes.h"

inline double RectWidth(const AIRealRect& r) { return std::fabs(r.left - r.right); }
inline double RectHeight(const AIRealRect& r) { return std::fabs(r.top - r.bottom); }
// Whether `inner` lies within `outer`, edges included, as AIRealRectInAIRect
// answers; worked out here where one drawing compares hundreds.
inline bool RectWithin(const AIRealRect& inner, const AIRealRect& outer) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
         inner.top <= outer.top;
}
// The smallest rectangle holding both, as AIRealRectUnion gives it.
inline AIRealRect RectUnion(const AIRealRect& a, const AIRealRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}
inline AIRealPoint RectCenter(const AIRealRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// −1, 0 or 1; NaN gives 0.
inline double Sign(double value) { return value < 0 ? -1.0 : value > 0 ? 1.0 : 0.0; }
