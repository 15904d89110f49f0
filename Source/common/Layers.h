#pragma once
// Layer lookups shared by every command with a "layerNumber" / "layerName"
// pair. Layer numbers count the top-level layers from the top, from 1.
#include <string>

#include "suites/ArtTypes.h"

AILayerHandle FindLayerByNumber(int number);
AILayerHandle FindLayerByName(const std::string& name);
// By number first, by name when the number gives none.
AILayerHandle FindLayer(int number, const std::string& name);

// The layer's group art (null for a null layer).
AIArtHandle GetLayerGroup(AILayerHandle layer);
// The frontmost art of the layer.
AIArtHandle GetTopArtOfLayer(AILayerHandle layer);
// The top-level layer holding the art.
AILayerHandle GetTopLevelLayer(AIArtHandle art);

// Where art goes that is placed at `paintOrder` relative to a layer: the
// paint order and reference art to hand the host (the reference may be
// null for "above all" or "below all" with no neighbouring layer).
bool LayerInsertionPoint(AILayerHandle layer, ai_int16 paintOrder, ai_int16& outOrder, AIArtHandle& outArt);
