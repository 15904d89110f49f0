#pragma once
// Where the suites find the paint things their handles name: swatch lists
// of open documents and of the libraries, and the swatches in them.
#include "model/Document.h"
#include "suites/ColorTypes.h"

namespace hostapp {

struct SwatchPlace {
  Swatch* swatch = nullptr;
  SwatchList* list = nullptr;
  Document* document = nullptr;  // the open document or library that holds the list
};

// A null list is the current document's (null without one). A list of a
// closed document is null.
SwatchPlace ResolveList(AISwatchListRef list);
// A swatch still in a list of an open document or a library.
SwatchPlace ResolveSwatch(AISwatchRef swatch);
AISwatchListRef HandleOfList(SwatchList& list);

}  // namespace hostapp
