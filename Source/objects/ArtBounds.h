#pragma once
// Bounds of art and art lists, with or without strokes, and with clipped
// groups measured as their clipping paths. The same concept as the stand-in
// host's host/app/model/ArtBounds.h, which computes what the Art suite gives.
#include <optional>
#include <string>

#include "common/ArtCollection.h"

// The host's bounds flags for a stroke choice: 0 with strokes, 2 without.
ai_int32 BoundsFlags(bool withStroke);

// The host bounds of one art (no matrix).
bool GetArtBoundsOf(AIArtHandle art, bool withStroke, AIRealRect& rect);

// The union of the bounds of the list. The first art must measure; later
// art that doesn't is skipped. False for an empty list.
bool ArtListBounds(ArtList list, AIRealRect& rect, bool withStroke, bool clipping);

// A clipped group measures as its clipping path, a plain group as the union
// of its children's clipped bounds, other art as its host bounds.
bool GetClippedBounds(AIArtHandle art, AIRealRect& rect, bool withStroke);

// The clipping path of a clipped group, or null.
AIArtHandle FindClipMaskChild(AIArtHandle art);

// `AnchorPoint` of the art's own bounds; nothing when they can't be taken.
std::optional<AIRealPoint> ArtAnchorPoint(AIArtHandle art, const std::string& name, const std::string& mode,
                                          bool withStroke, bool clipping);

// The bounds of the art a tag search finds, nested art included. False for
// an empty search, when nothing is found or nothing measures.
bool TagSearchBounds(std::string search, AIRealRect& rect, bool withStroke, bool clipping);
