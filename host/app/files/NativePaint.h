#pragma once
// The paint of a document in the native format: custom colours, gradient
// and pattern names, the swatch list, and the colour values art and
// swatches hold. A document without "swatches" has a new document's.
#include <nlohmann/json.hpp>

#include "model/Document.h"

namespace hostapp {

// Reads "customColors", "gradients", "patterns" and "swatches"; throws
// native::ReadError with the place of a fault.
void ReadNativePaint(const nlohmann::json& file, Document& document);
// Writes them, leaving out a new document's swatches.
void WriteNativePaint(const Document& document, nlohmann::json& file);

// One colour: "none", {"gray": g}, {"cmyk": [c, m, y, k]}, {"rgb": [r, g, b]},
// {"custom": name or number, "tint": t}, {"gradient": name, "origin": [h, v],
// "angle": a, "length": l}, {"pattern": name, "shift": [distance, angle],
// "scale": [h, v], "rotate": r}. Components 0 … 1.
Color ReadNativeColor(const nlohmann::json& value, const Document& document, const std::string& where);
nlohmann::json NativeColorJson(const Color& color, const Document& document);

}  // namespace hostapp
