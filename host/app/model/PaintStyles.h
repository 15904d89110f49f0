#pragma once
// The fill and stroke records of paint: a colour with its overprint, and
// for strokes the stroke's geometry options.
#include <cstdint>
#include <vector>

#include "model/Colors.h"

namespace hostapp {

struct FillStyle {
  Color color;
  bool overprint = false;
  bool operator==(const FillStyle&) const = default;
};

enum class LineCap : uint8_t { Butt = 0, Round = 1, Projecting = 2 };
enum class LineJoin : uint8_t { Miter = 0, Round = 1, Bevel = 2 };

struct StrokeStyle {
  Color color;
  bool overprint = false;
  double width = 1;          // points
  std::vector<double> dash;  // dash and gap lengths, at most six; empty: solid
  double dashOffset = 0;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 10;
  bool operator==(const StrokeStyle&) const = default;
};

}  // namespace hostapp
