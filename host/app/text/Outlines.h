#pragma once
// Text outlines: the laid-out glyphs of a frame as vector art.
#include <vector>

#include "model/Art.h"
#include "text/TextAttributes.h"

namespace hostapp {

// One laid-out glyph of a frame: its contours (one compound path) and its
// paint, in document space.
struct GlyphOutline {
  std::vector<PathData> contours;
  ResolvedChar look;  // fill, stroke and their colours
};

// The frame's glyphs without touching the document (for drawing).
std::vector<GlyphOutline> GlyphOutlines(const Art& frame);
// The style painted like the glyph's text.
StyleRef GlyphStyle(const GlyphOutline& glyph, const ArtStyle& style, int16_t colorModel);

// A group put right above the frame, holding one compound path per glyph
// (quadratic outlines raised to cubic curves exactly), placed and painted
// as the layout has it. Null when the frame is in a place that takes no art.
Art* OutlineTextFrame(Art& frame);

}  // namespace hostapp
