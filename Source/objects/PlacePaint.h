#pragma once
// The paint services "place" uses: appearances, the bounding box's stroke
// and symbols by name.
#include <string>

#include "tags/ArtCollection.h"

// The art reduced to its basic appearance, its paint kept or not.
bool ReduceToBasicPaint(AIArtHandle art, bool keepPaint);
// A stroke of 1 point of CMYK black on the art.
bool StrokeBoundingBox(AIArtHandle art);
// The document's symbol of that name, else the arrowhead library's.
AIPatternHandle SymbolByName(const std::string& name);
