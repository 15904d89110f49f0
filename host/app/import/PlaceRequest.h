#pragma once
// Placing a file into a document, as the Placed suite runs a request.
#include <string>

#include "import/PlacedFiles.h"
#include "model/Document.h"

namespace hostapp::import {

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
