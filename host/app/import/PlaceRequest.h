#pragma once
// Placing a file into a document, as the Placed suite runs a request.
#include <memory>
#include <string>

#include "import/PlacedFiles.h"
#include "model/Document.h"

namespace hostapp::import {

// The content as detached art in the coordinates of its natural box (top
// left corner at the origin), as embedding makes it: an image as raster
// art, vector content as a group; pages and artboards as a group around a
// clip group clipped by the page. Null for text.
std::unique_ptr<Art> EmbeddedArt(const PlacedContent& content);

// New art for the content at the insertion point, centred on the active
// artboard: linked, placed art showing the file; embedded, the content as
// art (see host/README.md). Null when the insertion point refuses it.
Art* PlaceAsNewArt(Document& document, const PlacedContent& content, const std::string& native, bool link);

// The content in the stacking place of `target` (placed or raster art),
// fitted into its bounds by the target's placement options; the target
// goes. Null when the content has no size to fit.
Art* ReplaceWithContent(Document& document, Art& target, const PlacedContent& content, const std::string& native,
                        bool link);

}  // namespace hostapp::import
