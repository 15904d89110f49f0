#pragma once
// Text drawn as glyphs of its fonts (cairo's FreeType faces) rather than as
// outlines, for vector surfaces: the file keeps the text, so readers can
// extract it, and the font draws each glyph exactly as its outline would.
#include <cairo.h>

#include "text/Outlines.h"

namespace hostapp::render {

// Sets the glyph's font, size and direction on `cr` and answers the glyph
// to show at its place in user space (document space, y up); false for a
// character that shows nothing (a break, a missing glyph, a zero size).
bool PrepareGlyph(cairo_t* cr, const LaidGlyph& laid, cairo_glyph_t& glyph);

}  // namespace hostapp::render
