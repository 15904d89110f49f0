#pragma once
// Colours of a whole document: what changes when its colour model does.
#include <cstdint>

#include "model/Colors.h"

namespace hostapp {

struct Document;

// A process colour in the model's own kind: RGB colours become CMYK in a
// CMYK document and CMYK colours RGB in an RGB one; grey, custom colours,
// gradients and patterns stay.
Color ToColorModel(const Color& color, int16_t model);
// Sets the model and converts every process colour of the document (its
// swatches and its art's paint) to it.
void ConvertDocumentColors(Document& document, int16_t model);

}  // namespace hostapp
