#pragma once
// Tagged art replaced by one raster image of it, optionally clipped by the
// union of its paths with a margin around them.
#include "common/ArtCollection.h"
#include "common/RasterOptions.h"

// The raster of the art (each only once, above the first in document
// order), or the clip group holding it when the options ask for a clipping
// mask; null on failure, with the art as it was and nothing new left.
AIArtHandle RasterizeArtList(const RasterOptions& options, ArtList art);

// One unpainted compound path whose outline is the union of the list's
// paths and compound paths, carrying their tags; null when there are none
// or a step fails.
AIArtHandle UniteToClipShape(ArtList art);
