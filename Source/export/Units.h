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
