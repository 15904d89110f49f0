#pragma once
// Plain arithmetic on host rectangles (y up) and reals.
#include <cmath>

#include "suites/AITypes.h"

inline double RectWidth(const AIRealRect& r) { return std::fabs(r.left - r.right); }
inline double RectHeight(const AIRealRect& r) { return std::fabs(r.top - r.bottom); }
inline AIRealPoint RectCenter(const AIRealRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// −1, 0 or 1; NaN gives 0.
inline double Sign(double value) { return value < 0 ? -1.0 : value > 0 ? 1.0 : 0.0; }
