#pragma once
// The area an art covers and the paint it lends, for the pathfinder and
// expansion: art as polygons and polygons back as art.
#include <optional>
#include <vector>

#include "geometry/Polygons.h"
#include "model/Art.h"
#include "model/Placement.h"

namespace hostapp {

struct Document;

// A path as a polyline at the flattening tolerance.
geometry::Polyline FlattenPath(const PathData& path);

// Paths under their own fill rule (open ones taken as closed), compound
// paths under theirs, groups and plug-in art the union of their contents,
// clip groups their contents within the clipping path. Nothing for art
// without an area: placed, raster, symbol, text, mesh and foreign art.
std::optional<geometry::Region> AreaOfArt(const Art& art);

// The paint of the art's frontmost path (a compound path's paths share
// theirs); a filled, unstroked style when it holds none.
StyleRef PaintOfArt(const Art& art);

// The region as new art at the place: a path for one contour, a compound
// path of every contour otherwise. Nothing for an empty region.
Art* NewArtOfRegion(Document& document, const geometry::Region& region, const StyleRef& paint, const Place& place);

}  // namespace hostapp
