#pragma once
// An art's style through a parser: opened for reading or editing, and a
// new style built from the parser given back to the art.
#include "paint/StyleHandles.h"

// The art's style parsed into `parser` and checked; false on any failure.
bool ParseArtStyleOf(AIArtHandle art, const OwnedStyleParser& parser);
// A style built from the parser set on the art.
bool SetArtStyleFromParser(AIStyleParser parser, AIArtHandle art);
// A paint-data record whose values are all "not given": the paint
// field's own stay.
AIArtStylePaintData UnchangedPaintData();
