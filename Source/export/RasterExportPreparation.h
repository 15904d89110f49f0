#pragma once
// The document reduced to what one raster item shows, framed for the
// raster: the item's resolution worked out, art optionally on the pixel
// grid, and the bleed and padding rectangles in the background colour with
// a three-pixel border that the writers cut off again. The caller undoes
// all of it afterwards.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"
#include "common/Margins.h"

// False with one sentence in `error` at the first step that failed; may
// have changed the document by then. Rewrites the item's "resolution" and
// "fileResolution" and sets the raster area.
bool PrepareRasterExport(nlohmann::json& item, const ArtList& selection, AIRealRect& rasterArea, std::string& error);

// The bleed and padding rectangles around the bounds (their margins times
// the factor) with three more pixels on the larger one, snapped to the
// pixel grid: the padding rectangle in the background colour on a new
// bottom layer, strips of it over art past the bleed on a new top layer.
// The raster area holds both. False for a resolution not above 0 or a
// refused step.
bool AddBleedAndPadding(const nlohmann::json& item, const AIRealRect& bounds, double factor, AIRealRect& rasterArea);

// A new rectangle on top inside the layer; null when a step is refused.
AIArtHandle AddMarginRectangle(const AIRealRect& rect, AILayerHandle layer);

// The position of the document's first artboard; false without one.
bool GetFirstArtboardBounds(AIRealRect& rect);

// The pixels of the area at the resolution as the host rasterizes it
// (halves away from zero); false when that is past the host's limit.
bool RasterAreaFits(const AIRealRect& area, double resolution, int64_t& width, int64_t& height);
