#pragma once
// Compound paths made from art.
#include "common/ArtCollection.h"

// A new compound path above the first art holding the listed art (which
// may be gathered into one container and hold nothing but groups, paths,
// compound paths and text, which is outlined first), painted as the last
// art of the last art's tree, with the even-odd fill rule; null on failure.
AIArtHandle MakeCompoundPathFromArt(ArtList art);
