#pragma once
// An art's style through a parser: opened for reading or editing, and a
// new style built from the parser given back to the art.
#include "paint/StyleHandles.h"
#include "sdk/TextEngine.h"

// The art's style parsed into `parser` and checked; false on any failure.
bool ParseArtStyleOf(AIArtHandle art, const OwnedStyleParser& parser);
// A style built from the parser set on the art.
bool SetArtStyleFromParser(AIStyleParser parser, AIArtHandle art);
// A paint-data record whose values are all "not given": the paint
// field's own stay.
AIArtStylePaintData UnchangedPaintData();
// The art's style parsed (and rebuilt once) into `parser`; false leaves it
// disposed.
bool ParseArtStyle(AIArtHandle art, OwnedStyleParser& parser);
// The first style with the second merged into it.
bool MergeArtStyles(AIArtStyleHandle first, AIArtStyleHandle second, AIArtStyleHandle& merged);
// The text of a text frame, with what overflows it; false for other art.
// A frame's paint lives on its characters, not in its own style.
bool TextRangeOfTextFrame(AIArtHandle art, ATE::ITextRange& range);
