#pragma once
// Groups and clip groups made from art lists and from whole layers.
#include <cstdint>

#include "common/ArtCollection.h"

struct ClipOptions {
  bool fitContents = false;     // fit the clipped art into the clipping path's bounds
  bool keepBackground = false;  // the clipping path keeps its paint
  bool compoundPath = true;     // the clipping path is first made a compound path
  bool unite = true;            // the clipping path is first united into one shape
};

// A new group above the first art holding the list top to bottom in
// document order; null when fewer than two art can be gathered.
AIArtHandle GroupArtList(ArtList art);
// The art to clip with, possibly new art in the art's place; null on failure.
AIArtHandle PrepareClippingPath(AIArtHandle art, const ClipOptions& options);
// A clip group of the list with the clip object (or the first art in
// document order) as its clipping path; null on failure.
AIArtHandle MakeClipGroupFromList(ArtList art, AIArtHandle clipObject, uint32_t fittingMethod, uint32_t alignment,
                                  const ClipOptions& options);
// The layer's group clipped by the clip object (or the layer's topmost art).
AIArtHandle ClipLayerContents(AILayerHandle layer, AIArtHandle clipObject, uint32_t fittingMethod, uint32_t alignment,
                              const ClipOptions& options);
