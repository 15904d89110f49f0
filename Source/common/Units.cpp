/*
 * Converts lengths between named units, the document's ruler unit and document coordinates, and
 * formats them as text. Unit names are looked up in constant tables to get a ruler unit code, and
 * that code indexes the points per unit. The ruler unit and the scale are read from the host when
 * needed and not cached, so results follow the current document. Converting into coordinates
 * divides by the scale; converting out multiplies by it.
 */
#include "common/Units.h"

#include <array>
#include <iomanip>
#include <sstream>
#include <utility>

#include "core/Suites.h"

namespace {

// Indexed by ruler unit code, so the order of the entries matters; kRulerUnitNames has the same
// order and length.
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

// Names of the ruler unit codes; codes 0 and 7 have none.
constexpr std::array<std::string_view, 12> kRulerUnitNames = {
    "", "inches", "centimeters", "points", "picas", "millimeters", "pixels", "", "feetInches", "meters", "yards", "feet",
};

// Default decimal places of FormatMeasurement; other names get 4.
constexpr std::array<std::pair<std::string_view, int>, 20> kDefaultPlaces = {{
    {"inches", 3},     {"in", 3},     {"centimeters", 3}, {"cm", 3}, {"picas", 3},  {"pc", 3}, {"p", 3},
    {"millimeters", 2}, {"mm", 2},    {"points", 0},      {"pt", 0}, {"pixels", 0}, {"px", 0}, {"feetInches", 4},
    {"meters", 4},     {"m", 4},      {"yards", 4},       {"yd", 4}, {"feet", 4},   {"ft", 4},
}};

// The names ConvertPointsToUnits knows: those of ConvertUnitsToPoints and
// "feetInches".
std::optional<int> OutputUnitOfName(std::string_view unit) {
  // Feet and inches come out as decimal feet: 1296 points at scale 1 give 1.5.
  if (unit == "feetInches") return kFeetInchesUnits;
  return RulerUnitOfName(unit);
}

// RulerUnitName can give an empty string, for which OutputUnitOfName finds no code, and
// ConvertPointsToUnits then hands the points back unconverted.
std::string ResolveCurrent(const std::string& unit) {
  return unit == "current" || unit == "Current" ? RulerUnitName() : unit;
}

}  // namespace

double PointsPerRulerUnit(int code) {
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
  // The zero check keeps the divisions below from dividing by 0.
  if (!ReadDocumentScale(scale) || scale == 0) return value;
  int code = kUnknownUnits;
  if (unit == "current") {
    ai_int16 ruler = kUnknownUnits;
    if (sAIDocument->GetDocumentRulerUnits(&ruler) != kNoErr) return value / scale;
    code = ruler;
  } else if (auto named = RulerUnitOfName(unit)) {
    code = *named;
  }
  if (code == kUnknownUnits) return value / scale;
  // At scale 10, 5 inches become 72 × 5 / 10 = 36.
  return PointsPerRulerUnit(code) * value / scale;
}

double GetDocumentScale() {
  AIReal scale = 0;
  // Written as a negation so that a NaN scale also gives 1.
  if (!ReadDocumentScale(scale) || !(scale > 0)) return 1.0;
  return scale;
}

double ConvertPointsToUnits(double points, const std::string& unit) {
  const std::optional<int> code = OutputUnitOfName(ResolveCurrent(unit));
  if (!code) return points;
  AIReal scale = 0;
  if (!ReadDocumentScale(scale) || scale == 0) return points;
  // The way back: 36 at scale 10 is 36 / 72 × 10 = 5 inches.
  return points / PointsPerRulerUnit(*code) * scale;
}

double RulerValueToPoints(double value, bool convert) {
  if (!convert) return value;
  ai_int16 code = kPointsUnits;
  // Whatever a failed call left in `code` is discarded.
  if (sAIDocument->GetDocumentRulerUnits(&code) != kNoErr) code = kPointsUnits;
  AIReal scale = 1;
  if (!ReadDocumentScale(scale) || scale == 0) scale = 1;
  return value * PointsPerRulerUnit(code) / scale;
}

std::string RulerUnitName() {
  ai_int16 code = kUnknownUnits;
  if (sAIDocument->GetDocumentRulerUnits(&code) != kNoErr) return {};
  // The code comes from the host, so it is checked before it indexes the table.
  if (code < 0 || code >= static_cast<int>(kRulerUnitNames.size())) return {};
  return std::string(kRulerUnitNames[static_cast<size_t>(code)]);
}

std::string FormatMeasurement(double value, const std::string& unit, int decimals) {
  const std::string name = ResolveCurrent(unit);
  int places = 4;
  for (const auto& [known, count] : kDefaultPlaces) {
    if (known == name) places = count;
  }
  // 0 is a real request for whole numbers; only a negative count keeps the default, so 12.3456 in
  // "mm" with -1 gives "12.35".
  if (decimals >= 0) places = decimals;
  std::ostringstream out;
  out << std::fixed << std::setprecision(places) << value;
  return out.str();
}

std::string FormatUnitValue(double points, const std::string& unit, int decimals) {
  // The unit is used twice: once to convert, once to pick the default places.
  return FormatMeasurement(ConvertPointsToUnits(points, unit), unit, decimals);
}
