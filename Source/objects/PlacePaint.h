#pragma once
// The stroke of a placed file's bounding box.
#include "common/ArtCollection.h"

// A stroke of 1 point of CMYK black on the art.
bool StrokeBoundingBox(AIArtHandle art);
