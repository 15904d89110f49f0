#pragma once
// Text frames turned into outlines that keep the frames' tags.
#include "common/ArtCollection.h"

// Converts every text frame in the art's tree (the art included); each
// outline takes its frame's tags and the frame goes. Frames the host can't
// convert stay. Answers the art when it is still there, else the outline of
// the last frame converted (null when that conversion failed or for null).
AIArtHandle OutlineTextFrames(AIArtHandle art);

// OutlineTextFrames of each art, in order (null results kept).
ArtList OutlineTextOfArtList(const ArtList& list);
