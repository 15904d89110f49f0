#pragma once
// Text outlines: the laid-out glyphs of a frame as vector art.
#include <vector>

#include "model/Art.h"
#include "text/Layout.h"
#include "text/TextAttributes.h"

namespace hostapp {

// One laid-out glyph of a frame: its contours (one compound path) and its
// paint, in document space.
struct GlyphOutline {
  std::vector<PathData> contours;
  ResolvedChar look;  // fill, stroke and their colours
};

// One character laid out in a frame: what it is, where it went and how it
// looks. `place` points into the story's layout.
struct LaidGlyph {
  char32_t code = 0;
  const GlyphPlace* place = nullptr;
  ResolvedChar look;
};

// The frame's characters in story order (surrogate pairs joined), without
// touching the document.
std::vector<LaidGlyph> LaidGlyphs(const Art& frame);
// The frame's glyphs without touching the document (for drawing).
std::vector<GlyphOutline> GlyphOutlines(const Art& frame);
// The style painted like the glyph's text.
StyleRef GlyphStyle(const ResolvedChar& look, const ArtStyle& style, int16_t colorModel);

// A group put right above the frame, holding one compound path per glyph
// (quadratic outlines raised to cubic curves exactly), placed and painted
// as the layout has it. Null when the frame is in a place that takes no art.
Art* OutlineTextFrame(Art& frame);

}  // namespace hostapp
