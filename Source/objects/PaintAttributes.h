#pragma once
// The paint side of an art's attributes: overprint of fills and strokes,
// the fill rule, and the stroke alignment, each optional.
#include <cstdint>
#include <optional>

#include "core/JsonFields.h"
#include "suites/AITypes.h"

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
// The same keys from a request: the three flags strictly (a value of
// another type throws PayloadError), "strokeAlign" by its exact text.
PaintAttributes ReadPaintAttributesJson(const json& object);
// Fills take overprintFill, strokes overprintStroke, every paint field
// evenOdd (each when present); a text frame's story takes the overprints
// too. strokeAlign is read, not applied. False when the style could not
// be rewritten.
bool ApplyPaintAttributes(const PaintAttributes& attributes, AIArtHandle art);
