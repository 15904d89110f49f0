#pragma once
// Drawing an encoded zint symbol as one "Barcode" group: a background
// rectangle, the "Symbol" group of module rectangles and the "Text" group
// of human-readable texts, bottom to top. A zint point (x, y) is drawn at
// (x·k, −y·k), k being zint's scale times the options' scale.
#include <zint.h>

#include "barcode/BarcodeOptions.h"
#include "common/ArtCollection.h"

struct BarcodeDrawing {
  AIArtHandle group = nullptr;
  AIArtHandle background = nullptr;
  AIArtHandle symbol = nullptr;
  AIArtHandle text = nullptr;
};

// k of the drawing coordinates.
double BarcodeScale(const BarcodeOptions& options, const zint_symbol* symbol);

// True when a part was drawn and the symbol (when zint gave modules) was
// drawn whole; otherwise nothing of the drawing is left in the document.
bool DrawBarcode(const BarcodeOptions& options, const zint_symbol* symbol, BarcodeDrawing& drawing);

AIArtHandle DrawBarcodeBackground(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group);
// `complete` is false when a module could not be drawn: the group then
// holds the modules so far, neither named nor tagged.
AIArtHandle DrawBarcodeSymbol(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group,
                              bool& complete);
// A rectangle path (left, top, right, bottom) inside the group on top.
AIArtHandle AddRectToGroup(AIArtHandle group, const AIRealRect& rect);
// One art the pathfinder's unite made of the list, carrying their tags.
AIArtHandle UnitePartArt(const ArtList& list);

// Fills the art with the colour and removes its strokes.
void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art);
