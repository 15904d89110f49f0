/*
 * Finds layers by number, title or the art they hold, and works out where art must go to land at a
 * given place relative to a layer. Layers are reached as host handles, and their art through the
 * group that GetLayerGroup returns. LayerInsertionPoint builds on these: it turns an order
 * relative to a top-level layer into an order relative to a neighbouring layer's group, or to the
 * whole document.
 */
#include "common/Layers.h"

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

namespace {

// The top-level layer right above `layer`; false on a host error.
bool LayerAbove(AILayerHandle layer, AILayerHandle& above) {
  ai_int32 count = 0;
  if (sAILayer->CountLayers(&count) != kNoErr) return false;
  above = nullptr;
  // `above` trails the walk by one layer, so it is still null when the first layer matches:
  // nothing lies above it, and that is no error.
  for (ai_int32 index = 0; index < count; ++index) {
    AILayerHandle nth = nullptr;
    if (sAILayer->GetNthLayer(index, &nth) != kNoErr) return false;
    if (nth == layer) return true;
    above = nth;
  }
  // A layer not met in the walk is answered like the topmost one, with null and true; otherwise
  // the last layer would be left as the result.
  above = nullptr;
  return true;
}

AILayerHandle LastLayer() {
  ai_int32 count = 0;
  AILayerHandle last = nullptr;
  if (sAILayer->CountLayers(&count) != kNoErr || count < 1) return nullptr;
  return sAILayer->GetNthLayer(count - 1, &last) == kNoErr ? last : nullptr;
}

}  // namespace

AILayerHandle FindLayerByNumber(int number) {
  if (number < 1) return nullptr;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kNoErr) return nullptr;
  // Numbers start at 1, so number 3 takes two steps from the first layer. Running past the end
  // leaves null, which stops the loop and is the answer.
  for (int step = 1; step < number && layer != nullptr; ++step) {
    if (sAILayer->GetNextLayer(layer, &layer) != kNoErr) return nullptr;
  }
  return layer;
}

AILayerHandle FindLayerByName(const std::string& name) {
  if (name.empty()) return nullptr;
  try {
    const ai::UnicodeString title(name);
    AILayerHandle layer = nullptr;
    return sAILayer->GetLayerByTitle(&layer, title.Ref()) == kNoErr ? layer : nullptr;
  } catch (...) {
    return nullptr;
  }
}

AILayerHandle FindLayer(int number, const std::string& name) {
  // The number wins over the name; 0, a negative number or one past the last layer falls through
  // to the name.
  if (AILayerHandle layer = FindLayerByNumber(number)) return layer;
  return FindLayerByName(name);
}

AIArtHandle GetLayerGroup(AILayerHandle layer) {
  if (layer == nullptr) return nullptr;
  AIArtHandle group = nullptr;
  return sAIArt->GetFirstArtOfLayer(layer, &group) == kNoErr ? group : nullptr;
}

AIArtHandle GetTopArtOfLayer(AILayerHandle layer) {
  AIArtHandle group = GetLayerGroup(layer);
  AIArtHandle top = nullptr;
  if (group == nullptr || sAIArt->GetArtFirstChild(group, &top) != kNoErr) return nullptr;
  // Still null for a layer whose group has no art, so null does not tell an empty layer from a
  // failure.
  return top;
}

AILayerHandle GetTopLevelLayer(AIArtHandle art) {
  AILayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kNoErr) return nullptr;
  // `layer` keeps the last handle that was not null. If the host refuses a parent, the highest
  // layer reached so far is the answer.
  for (AILayerHandle parent = layer; parent != nullptr;) {
    layer = parent;
    if (sAILayer->GetLayerParent(layer, &parent) != kNoErr) break;
  }
  return layer;
}

bool LayerInsertionPoint(AILayerHandle layer, ai_int16 paintOrder, ai_int16& outOrder, AIArtHandle& outArt) {
  AILayerHandle parent = nullptr;
  if (sAILayer->GetLayerParent(layer, &parent) != kNoErr) return false;
  // Nested layers and the two inside orders need no neighbour: the order stays as given and refers
  // to the layer's own group.
  if (parent != nullptr || paintOrder == kPlaceInsideOnTop || paintOrder == kPlaceInsideOnBottom) {
    outOrder = paintOrder;
    AIArtHandle group = nullptr;
    const AIErr error = sAIArt->GetFirstArtOfLayer(layer, &group);
    outArt = group;
    return error == kNoErr || group != nullptr;
  }
  AILayerHandle reference = nullptr;
  switch (paintOrder) {
    case kPlaceAbove:
      if (!LayerAbove(layer, reference)) return false;
      // With layers A, B, C from the top, above B means the bottom inside A. Above A there is no
      // layer, so the order becomes kPlaceAboveAll.
      outOrder = reference != nullptr ? kPlaceInsideOnBottom : kPlaceAboveAll;
      break;
    case kPlaceBelow:
      if (sAILayer->GetNextLayer(layer, &reference) != kNoErr) return false;
      // The mirror case: below B means the top inside C, and below C becomes kPlaceBelowAll.
      outOrder = reference != nullptr ? kPlaceInsideOnTop : kPlaceBelowAll;
      break;
    case kPlaceAboveAll:
      if (sAILayer->GetFirstLayer(&reference) != kNoErr || reference == nullptr) return false;
      outOrder = kPlaceInsideOnTop;
      break;
    case kPlaceBelowAll:
      reference = LastLayer();
      if (reference == nullptr) return false;
      outOrder = kPlaceInsideOnBottom;
      break;
    default:
      break;
  }
  outArt = nullptr;
  // Orders for the whole document go out with null art, so callers must accept true together with
  // a null `outArt`.
  if (reference == nullptr) return true;
  outArt = GetLayerGroup(reference);
  return outArt != nullptr;
}
