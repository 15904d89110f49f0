#pragma once
// Small operations on the current document's swatch list, and the colour a
// request that names a swatch produces.
#include <string>

#include "paint/PFieldColor.h"
#include "suites/ColorTypes.h"

// The colour of the document swatch of that name; found false (and a colour
// not to be used) when there is none.
PFieldColor FindSwatchColor(const std::string& name, bool& found);
// True when the colour object has "swatchName" and the document has a
// swatch of that name whose colour can be read.
bool FindSwatchColor(const json& colorObject, PFieldColor& color);
// The name of the swatch at a 0-based index; empty when there is none.
std::string SwatchNameByIndex(int32_t index);
bool RenameSwatch(const std::string& oldName, const std::string& newName);
// A new swatch `target` at the end with the colour of swatch `source`.
bool DuplicateSwatch(const std::string& source, const std::string& target, AIColor& color);
// The colour a request gives: the spec's named swatch, the current colour
// detached from its swatch, or a colour newly named, with the given fields
// laid over it; written into the document's swatch of that name.
void UpdateSwatchColor(const ColorSpec& spec, const PFieldColor& current, const PFieldColor& base,
                       PFieldColor& result, AIColor& hostColor, bool& success);
