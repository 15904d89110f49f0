#pragma once
// Four-sided distances and the rectangle arithmetic of export preparation.
#include <string>

#include <nlohmann/json.hpp>

#include "suites/AITypes.h"

struct Margins {
  double left = 0;  // points
  double right = 0;
  double top = 0;
  double bottom = 0;
};

// Three pixels at `resolution` (pixels per inch) on every side; zeros for 0.
Margins MarginsForResolution(double resolution);

// The margins under `key`: a number for all four sides, or an object of
// "left", "right", "top", "bottom" (absent or non-numeric sides 0), in the
// document's ruler unit. Anything else, or no such key, gives zeros.
Margins ReadMargins(const nlohmann::json& payload, const std::string& key);

void ScaleRect(AIRealRect& rect, double factor);
// The rectangle grown outwards by the margins (y up).
AIRealRect ExpandRect(const Margins& margins, const AIRealRect& rect);
// The nearest whole number; halves go towards positive infinity.
double RoundHalfUp(double x);
