#pragma once
// Art styles and named styles in the native format. A path whose style is
// the new-path style changed through the path-style view writes the short
// "style" form; any other style writes "artStyle".
#include <nlohmann/json.hpp>

#include "model/Document.h"

namespace hostapp {

// "artStyle": {"preEffects": [effect], "paintFields": [field],
// "contentsPosition": n, "postEffects": [effect], "blend": {"opacityEnabled",
// "transparency"}, "focusStroke": n}; an effect {"name", "visible",
// "parameters"}; a field {"kind" ("fill", "stroke", "none"), "color",
// "overprint", "width", "dash", "dashOffset", "cap", "join", "miterLimit",
// "evenOdd", "visible", "opacityEnabled", "transparency", "effects",
// "infoEffect", "infoParameters", "paintData"}. Dictionaries hold
// {"integer"}, {"boolean"}, {"real"}, {"string"}, {"unicode"},
// {"fillStyle": {color, overprint}}, {"strokeStyle": {color, overprint,
// width, …}} or {"dictionary"}. Throws native::ReadError.
StyleRef ReadNativeArtStyle(const nlohmann::json& value, const Document& document, const std::string& where);
nlohmann::json NativeArtStyleJson(const ArtStyle& style, const Document& document);

// The short form of a path: the new-path style seen through the view.
StyleRef ReadShortPathStyle(const nlohmann::json& value, const Document& document, const std::string& where);
// Puts "style" or "artStyle" into the art's object unless the style is the
// art's default.
void WriteArtStyle(const Art& art, const Document& document, nlohmann::json& out);

// "styles": [{"name", "defaultName", "artStyle"}].
void ReadNativeNamedStyles(const nlohmann::json& file, Document& document);
void WriteNativeNamedStyles(const Document& document, nlohmann::json& file);

}  // namespace hostapp
