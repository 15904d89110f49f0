#pragma once
// Drawing an encoded zint symbol as one "Barcode" group: a background
// rectangle, the "Symbol" group of module rectangles and the "Text" group
// of human-readable texts, bottom to top, at the places BarcodeScale.h
// gives zint's points.
#include <vector>

#include <zint.h>

#include "barcode/BarcodeOptions.h"
#include "common/ArtCollection.h"

// A module rectangle as drawn. An unstroked rectangle's bounds are the
// rectangle itself, so they need not be asked for.
struct DrawnModule {
  AIArtHandle art = nullptr;
  AIRealRect rect{};
};

struct BarcodeDrawing {
  AIArtHandle group = nullptr;
  AIArtHandle background = nullptr;
  AIArtHandle symbol = nullptr;
  AIArtHandle text = nullptr;
};

// True when a part was drawn and the symbol (when zint gave modules) was
// drawn whole; otherwise nothing of the drawing is left in the document.
bool DrawBarcode(const BarcodeOptions& options, const zint_symbol* symbol, BarcodeDrawing& drawing);

AIArtHandle DrawBarcodeBackground(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group);
// `complete` is false when a module could not be drawn: the group then
// holds the modules so far, neither named nor tagged. `modules` are the
// group's children in drawing order, each on top of the one before.
AIArtHandle DrawBarcodeSymbol(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group,
                              bool& complete, std::vector<DrawnModule>& modules);
// A rectangle path (left, top, right, bottom) inside the group on top.
AIArtHandle AddRectToGroup(AIArtHandle group, const AIRealRect& rect);
// One art the pathfinder's unite made of the list, carrying their tags.
AIArtHandle UnitePartArt(const ArtList& list);
