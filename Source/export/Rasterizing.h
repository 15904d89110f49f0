#pragma once
// From the prepared document to one raster: the resolution the raster is
// made and declared at, the pixel grid art and margins are snapped to, and
// the host's rasterizing of everything inside the raster area.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "common/Margins.h"
#include "common/RasterOptions.h"
#include "suites/ArtTypes.h"

// The longest side, in pixels, of a raster an export makes.
constexpr double kMaxExportRasterSide = 16383.0;

// One raster art of all art of the document's layers inside the area, above
// everything; the art stays. Null when the host refuses a step or the
// options have no rasterize type.
AIArtHandle RasterizeExportArt(const RasterOptions& options, const AIRealRect& area);

// The item's "resolution" (72 when absent) times the document scale is the
// resolution r the file declares; the raster is made at r × scale. When
// the bounds' longer side would be more than 16383 pixels at r × scale, r
// is lowered to make it 16383. Both are rounded (halves away from zero;
// nothing below 0) and written back as "resolution" (r × scale) and
// "fileResolution" (r). Always true.
bool RasterPixelSize(nlohmann::json& item, double scale, const AIRealRect& bounds, uint32_t& res,
                     uint32_t& fileRes);

// Three pixels at the resolution (in document coordinates) on each side of
// the larger of bleed and padding there (the bleed on a tie), 0 on the
// other; false for resolution 0.
bool MinimumRasterMargins(const Margins& padding, const Margins& bleed, double resolution, Margins& extraPadding,
                          Margins& extraBleed);

// Each side rounded to the nearest pixel edge (halves upwards) at the
// resolution; 72 for a resolution not above 0.
AIRealRect SnapRectToPixelGrid(const AIRealRect& rect, double resolution);

// The art scaled and moved so that its bounds lie on the pixel grid; false
// for no art, unreadable bounds, a side of 0 before or after, or a refused
// transform.
bool SnapArtToPixelGrid(AIArtHandle art, double resolution);

// Every leaf art of the document snapped at the item's "resolution".
// Always true.
bool MakeArtPixelPerfect(const nlohmann::json& item);
