#pragma once
// Ready-made path geometry.
#include "model/ArtData.h"

namespace hostapp {

// A closed rectangle with straight sides, from the top left corner
// counter-clockwise (top left, bottom left, bottom right, top right);
// `reversed` runs it clockwise.
PathData RectanglePath(const AIRealRect& rect, bool reversed = false);

}  // namespace hostapp
