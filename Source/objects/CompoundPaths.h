#pragma once
// Compound paths made from art. The same concept as the stand-in host's
// host/app/model/CompoundPaths.h, which says what a compound path takes in.
#include "common/ArtCollection.h"

// A new compound path above the first art holding the listed art (which
// may be gathered into one container and hold nothing but groups, paths,
// compound paths and text, which is outlined first), painted as the last
// art of the last art's tree, with the even-odd fill rule; null on failure.
AIArtHandle MakeCompoundPathFromArt(ArtList art);
// The second half of it: the listed art, front first and ready as it is
// (in one container, no text left to outline), moved into a new compound
// path in the first one's place, painted as `paintedAs`, even-odd; null on
// failure.
AIArtHandle JoinIntoCompoundPath(const ArtList& members, AIArtHandle paintedAs);
