/*
 * Converts lengths given with a unit name into document coordinates. A name is first turned into a
 * ruler unit code, or the code is asked of the document for "current"; the code then picks the
 * points per unit, and the result is divided by the document's scale. Scale and ruler unit are
 * read from the host at each call, so results follow the document that is current at that moment.
 */
#include "export/Units.h"

#include <array>
#include <utility>

#include "core/Suites.h"

namespace {

// The index is the ruler unit code, so the order must not change. The values follow from 72 points
// to the inch: a foot is 12 × 72 = 864, a yard 36 × 72 = 2592.
constexpr std::array<double, 12> kPointsPerRulerUnit = {
    1,             // 0 no unit
    72,            // 1 inches
    72 / 2.54,     // 2 centimeters
    1,             // 3 points
    12,            // 4 picas
    72 / 25.4,     // 5 millimeters
    1,             // 6 pixels
    1,             // 7 no unit of its own
    864,           // 8 feet and inches, counted in feet
    72000 / 25.4,  // 9 meters
    2592,          // 10 yards
    864,           // 11 feet
};

constexpr std::array<std::pair<std::string_view, int>, 19> kUnitNames = {{
    {"inches", kInchesUnits},
    {"in", kInchesUnits},
    {"centimeters", kCentimetersUnits},
    {"cm", kCentimetersUnits},
    {"points", kPointsUnits},
    {"pt", kPointsUnits},
    {"picas", kPicasUnits},
    {"pc", kPicasUnits},
    {"p", kPicasUnits},
    {"millimeters", kMillimetersUnits},
    {"mm", kMillimetersUnits},
    {"pixels", kPixelsUnits},
    {"px", kPixelsUnits},
    {"meters", kMetersUnits},
    {"m", kMetersUnits},
    {"yards", kYardsUnits},
    {"yd", kYardsUnits},
    {"feet", kFeetUnits},
    {"ft", kFeetUnits},
}};

}  // namespace

double PointsPerRulerUnit(int code) {
  // The code can come straight from the host, so it is checked before it is used as an index.
  if (code < 0 || code >= static_cast<int>(kPointsPerRulerUnit.size())) return 1;
  return kPointsPerRulerUnit[static_cast<size_t>(code)];
}

std::optional<int> RulerUnitOfName(std::string_view unit) {
  for (const auto& [name, code] : kUnitNames) {
    if (name == unit) return code;
  }
  return std::nullopt;
}

namespace {

bool ReadDocumentScale(AIReal& scale) { return sAIDocument->GetDocumentScale(&scale) == kNoErr; }

}  // namespace

double ConvertUnitsToPoints(double value, const std::string& unit) {
  AIReal scale = 0;
  // A scale of 0 would make the divisions below invalid.
  if (!ReadDocumentScale(scale) || scale == 0) return value;
  int code = kUnknownUnits;
  if (unit == "current") {
    ai_int16 ruler = kUnknownUnits;
    // Without a ruler unit the value counts as points, but the scale still applies.
    if (sAIDocument->GetDocumentRulerUnits(&ruler) != kNoErr) return value / scale;
    code = ruler;
  } else if (auto named = RulerUnitOfName(unit)) {
    code = *named;
  }
  if (code == kUnknownUnits) return value / scale;
  // For example, 2 inches at scale 10 give 72 × 2 / 10 = 14.4.
  return PointsPerRulerUnit(code) * value / scale;
}

double GetDocumentScale() {
  AIReal scale = 0;
  // The negated comparison also turns away NaN, so callers can multiply or divide by the result.
  if (!ReadDocumentScale(scale) || !(scale > 0)) return 1.0;
  return scale;
}
