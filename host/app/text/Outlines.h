#pragma once
// Text outlines: the laid-out glyphs of a frame as vector art.
#include "model/Art.h"

namespace hostapp {

// A group put right above the frame, holding one compound path per glyph
// (quadratic outlines raised to cubic curves exactly), placed and painted
// as the layout has it. Null when the frame is in a place that takes no art.
Art* OutlineTextFrame(Art& frame);

}  // namespace hostapp
