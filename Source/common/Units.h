#pragma once
// Lengths named in payload units, converted to document coordinates. A
// document of scale factor s holds a real length of L points as L / s.
#include <optional>
#include <string>
#include <string_view>

// Points per unit of a ruler unit code of the document suite; codes without
// a unit of their own (0, 7, unknown codes) count as points.
double PointsPerRulerUnit(int code);

// The ruler unit code a payload unit name stands for ("in" gives inches),
// exact and case-sensitive; "current" and unknown names give nothing.
std::optional<int> RulerUnitOfName(std::string_view unit);

// value in `unit` as document coordinates: value × points per unit ÷ scale.
// The empty name and unknown names count as points; "current" follows the
// document's ruler unit. When the scale can't be read, or is 0, the value
// comes back unchanged.
double ConvertUnitsToPoints(double value, const std::string& unit);

// The current document's scale factor; 1 when it can't be read or is not
// above 0.
double GetDocumentScale();

// A length in document coordinates in `unit` ("current"/"Current" follow
// the ruler unit): points ÷ points per unit × scale. An unknown or empty
// name, a scale that can't be read, or 0, give the points unchanged.
double ConvertPointsToUnits(double points, const std::string& unit);

// A value in the document's ruler unit as document coordinates (the ruler
// unit taken as points, the scale as 1, when they can't be read); with
// `convert` false the value comes back as it is.
double RulerValueToPoints(double value, bool convert);

// The name of the document's ruler unit ("millimeters"); empty when it
// can't be read or has no name of its own.
std::string RulerUnitName();

// The value in fixed notation with `decimals` places, or the unit's
// default places for a negative count. No unit suffix.
std::string FormatMeasurement(double value, const std::string& unit, int decimals);

// FormatMeasurement of the length converted into `unit`.
std::string FormatUnitValue(double points, const std::string& unit, int decimals);
