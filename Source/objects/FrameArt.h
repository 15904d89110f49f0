#pragma once
// Small builders of frame art: clip groups, rectangles and plain groups.
#include "common/ArtCollection.h"

// A clipped group above the path holding the art with the path on top as
// its clipping path; null at the first failing step (nothing is undone).
AIArtHandle ClipArtWithPath(AIArtHandle art, AIArtHandle path);

// A rectangle path equal to the art's bounds, on top of the current layer.
AIArtHandle MakeBoundsRectangle(AIArtHandle art, bool usePreviewBounds);

// A rectangle path at the bottom of the current layer.
AIArtHandle MakeRectangleArt(const AIRealRect& rect);

// Null for an empty list, the art itself for one, else a new group above
// the first art holding the list in list order (the first on top).
AIArtHandle GroupArt(const ArtList& list);
