#pragma once
// k of a barcode's drawing coordinates, shared by the symbol and the text
// parts: a zint point (x, y) is drawn at (x·k, −y·k), k being zint's scale
// times the options' scale.
#include <zint.h>

#include "barcode/BarcodeOptions.h"

inline double BarcodeScale(const BarcodeOptions& options, const zint_symbol* symbol) {
  return static_cast<double>(symbol->scale) * options.scale;
}
