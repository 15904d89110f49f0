#pragma once
// The art one export item shows, and the selection as export takes it.
#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"

// Every fully selected art in the host's order, without layer groups unless
// asked for; empty when the query fails.
ArtList GetFullySelectedArt(bool includeLayerGroups);

// The art selected when an export starts: fully selected art without layer
// groups, art inside other listed art left out, in stacking order.
ArtList GetExportSelection();

// The item's art: that of its "artboardRange", else its "tagSearch", else
// the current selection with "exportSelected", else all art; art inside
// other listed art left out, the rest in stacking order. Throws
// PayloadError for one of those keys of the wrong type.
ArtList CollectExportArt(const nlohmann::json& item);
