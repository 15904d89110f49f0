#pragma once
// What an "expand" will copy out of symbol definitions, learned before the
// first expansion. An expanded instance becomes a copy of its definition,
// whose own instances a later pass over an enclosing found art expands
// again; so a few instances of nested symbols can stand for any number of
// copies. The host tells nothing of a definition's size, so each symbol is
// measured once by expanding a throw-away copy of one of its instances,
// which is removed again before the count is answered.
#include <cstdint>

#include "common/ArtCollection.h"
#include "suites/AITypes.h"

// What "expand" asks of each found art.
struct ExpandRequest {
  bool object = true;  // each found art's styled tree, or the art alone
  ai_int32 flags = 0;
  ai_int32 steps = -1;
};

// The art the expansion of `found`, in order, makes out of symbol
// instances (each instance's replacement counted with all it holds). The
// count stops once it passes `enough`.
double CountSymbolCopies(const ArtList& found, const ExpandRequest& expand, double enough);
