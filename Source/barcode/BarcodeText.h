#pragma once
// The "Text" part of a barcode: zint's human-readable texts as point texts
// at zint's places, or, when zint gave none and the request asked for text,
// the request's data as one line centred under the symbol.
#include <string>

#include <zint.h>

#include "barcode/BarcodeOptions.h"

// Null when zint gave no texts. A failure ends the part where it stands:
// the group keeps the texts made so far, unnamed when the fitting failed.
AIArtHandle DrawBarcodeText(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group);
// The data as one line under the symbol part, as wide as the symbol and at
// most a third as high; the background grows down to take it.
AIArtHandle DrawBarcodeDataText(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group,
                                AIArtHandle background, AIArtHandle symbolPart);
// A horizontal point text at the anchor inside the group on top.
AIArtHandle MakeBarcodeTextFrame(AIArtHandle group, const AIRealPoint& anchor, const TextFeatures& features,
                                 const std::string& contents);
