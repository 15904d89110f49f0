#pragma once
// The paint side of an art's attributes: overprint of fills and strokes,
// the fill rule, and the stroke alignment, each optional.
#include <cstdint>
#include <optional>

#include "core/JsonFields.h"

struct PaintAttributes {
  std::optional<bool> overprintFill;
  std::optional<bool> overprintStroke;
  std::optional<bool> evenOdd;
  std::optional<int32_t> strokeAlign;  // 0 center, 1 inside, 2 outside
};

// "overprintFill", "overprintStroke", "evenOdd" and "strokeAlign" ("Center",
// "Inside", "Outside") for the fields that are set; an alignment code
// outside 0 … 2 writes nothing.
json PaintAttributesToJson(const PaintAttributes& attributes);
