#pragma once
// Where the suites find the paint things their handles name: swatch lists
// of open documents and of the libraries, and the swatches in them.
#include "color/PaintHandles.h"
#include "color/SwatchLibraries.h"
#include "model/Document.h"
#include "suites/ColorTypes.h"

namespace hostapp {

class DocumentList;

// Where swatch handles are looked up: the open documents, the swatch
// libraries and the handle tables; the application owns them and hands
// them in.
struct PaintPlaces {
  DocumentList& documents;
  SwatchLibraries& libraries;
  PaintHandles& handles;
};

struct SwatchPlace {
  Swatch* swatch = nullptr;
  SwatchList* list = nullptr;
  Document* document = nullptr;  // the open document or library that holds the list
};

// A null list is the current document's (null without one). A list of a
// closed document is null.
SwatchPlace ResolveList(AISwatchListRef list, const PaintPlaces& places);
// A swatch still in a list of an open document or a library.
SwatchPlace ResolveSwatch(AISwatchRef swatch, const PaintPlaces& places);
AISwatchListRef HandleOfList(SwatchList& list, const PaintPlaces& places);

}  // namespace hostapp
