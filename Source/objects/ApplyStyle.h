#pragma once
// Giving art a new appearance from a style request. A text frame's fills
// and strokes go to its characters, so this stands above paint and text.
#include "paint/GStyle.h"
#include "suites/ArtTypes.h"

// The request resolved against the art's style, written into it and set on
// the art; then the strokes aligned. False when the style could not be
// parsed or set, or the alignment failed (the new style then stays).
bool ApplyGStyleToArt(const GStyle& style, AIArtHandle art, bool replacePaintFields, bool replaceEffects);
