#pragma once
// Expanding art in place, as a real editor's Expand does: strokes become
// filled outlines grouped with their fill, plug-in art and envelopes give
// up what they hold, symbol instances become their definition's art.
#include <cstdint>

#include "model/Art.h"

namespace hostapp {

struct Document;

// Stroke outlines follow the path's stroke: its width, butt caps and
// miter joins (limit 10), as bounds measure them.
// Answers the art that stands where the art stood (the art itself when
// there was nothing to expand).
Art& ExpandArt(Document& document, Art& art, int32_t flags);

}  // namespace hostapp
