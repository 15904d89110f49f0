/*
 * Builds four-sided margins from a resolution or from payload JSON, and does the rectangle and
 * rounding arithmetic that goes with them. Payload sides pass through RulerValueToPoints, so they
 * are in points before ExpandRect applies them.
 */
#include "common/Margins.h"

#include <cmath>

#include "common/Units.h"
#include "core/JsonFields.h"

Margins MarginsForResolution(double resolution) {
  if (resolution == 0) return {};
  // 216 is three times the 72 points of an inch, so 144 pixels per inch gives 1.5 points a side.
  const double side = 216 / resolution;
  return Margins{side, side, side, side};
}

Margins ReadMargins(const nlohmann::json& payload, const std::string& key) {
  Margins margins;
  if (!payload.is_object() || !payload.contains(key)) return margins;
  const nlohmann::json& value = payload.at(key);
  if (value.is_number()) {
    const double side = RulerValueToPoints(value.get<double>(), true);
    return Margins{side, side, side, side};
  }
  if (!value.is_object()) return margins;
  ReadField(value, "left", &margins.left);
  ReadField(value, "right", &margins.right);
  ReadField(value, "bottom", &margins.bottom);
  ReadField(value, "top", &margins.top);
  for (double* side : {&margins.left, &margins.right, &margins.top, &margins.bottom}) {
    *side = RulerValueToPoints(*side, true);
  }
  return margins;
}

void ScaleRect(AIRealRect& rect, double factor) {
  rect.left *= factor;
  rect.top *= factor;
  rect.right *= factor;
  rect.bottom *= factor;
}

AIRealRect ExpandRect(const Margins& margins, const AIRealRect& rect) {
  return AIRealRect{rect.left - margins.left, rect.top + margins.top, rect.right + margins.right,
                    rect.bottom - margins.bottom};
}

double RoundHalfUp(double x) {
  double r = std::round(x);
  // std::round takes halves away from zero, so -2.5 becomes -3 and is moved back up to -2.
  if (x < 0 && r - x == -0.5) r += 1;
  return r;
}
