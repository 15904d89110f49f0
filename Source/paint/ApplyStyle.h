#pragma once
// Giving art a new appearance from a style request, and the parser
// operations the style commands share.
#include "paint/GStyle.h"
#include "paint/StyleHandles.h"
#include "sdk/TextEngine.h"

// The request resolved against the art's style, written into it and set on
// the art; then the strokes aligned. False when the style could not be
// parsed or set, or the alignment failed (the new style then stays).
bool ApplyGStyleToArt(const GStyle& style, AIArtHandle art, bool replacePaintFields, bool replaceEffects);
// False when a paint-field item with an edit mode has an index key that is
// neither a number nor a boolean: such a request cannot be grouped.
bool CheckPaintFieldIndexKeys(const GStyle& request);
// The art's style parsed (and rebuilt once) into `parser`; false leaves it
// disposed.
bool ParseArtStyle(AIArtHandle art, OwnedStyleParser& parser);
// The text of a text frame, with what overflows it; false for other art.
bool TextRangeOfTextFrame(AIArtHandle art, ATE::ITextRange& range);
// The first style with the second merged into it.
bool MergeArtStyles(AIArtStyleHandle first, AIArtStyleHandle second, AIArtStyleHandle& merged);
