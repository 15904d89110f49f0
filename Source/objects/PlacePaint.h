#pragma once
// The stroke of a placed file's bounding box.
#include "tags/ArtCollection.h"

// A stroke of 1 point of CMYK black on the art.
bool StrokeBoundingBox(AIArtHandle art);
