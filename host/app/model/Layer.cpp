/*
 * Reads a layer's visibility and lock from its group art; without a group, both answer true.
 */
#include "model/Layer.h"

#include "model/Art.h"

namespace hostapp {

bool LayerVisible(const Layer& layer) { return layer.group == nullptr || !layer.group->Has(kArtHidden); }
bool LayerEditable(const Layer& layer) { return layer.group == nullptr || !layer.group->Has(kArtLocked); }

}  // namespace hostapp
