#pragma once
// PFieldColor records and the host's colours: making a host colour (and
// the document swatches and custom colours a named colour stands for) and
// reading one back with the name of its swatch.
#include <string>

#include "paint/PFieldColor.h"
#include "suites/ColorTypes.h"

// Kind none when the colour cannot be made. Named colours create or update
// the document's swatch (and custom colour) of that name.
AIColor ToAIColor(const PFieldColor& color);
PFieldColor FromAIColor(const AIColor& color);
// Libraries from index 1; index 0 (the document's own list) is never searched.
bool FindSwatchLibrary(const std::string& name, AISwatchListRef& list);
// The document swatch of that name, made when missing, given the colour;
// null for an empty name.
AISwatchRef FindOrAddSwatch(const std::string& name, const AIColor& color);

// A host colour of kind none.
AIColor NoneColor();
