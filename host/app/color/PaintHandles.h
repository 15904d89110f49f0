#pragma once
// Handles of the paint things the suites hand out: swatches, swatch lists,
// custom colours and gradients. Patterns share the symbol handles.
#include "HandleTable.h"
#include "model/Colors.h"
#include "suites/ColorTypes.h"

namespace hostapp {

struct PaintHandles {
  HandleTable<AISwatchRef, Swatch> swatches;
  HandleTable<AISwatchListRef, SwatchList> lists;
  HandleTable<AICustomColorHandle, CustomColor> customColors;
  HandleTable<AIGradientHandle, NamedPaint> gradients;
};

}  // namespace hostapp
