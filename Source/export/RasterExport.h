#pragma once
// The raster side of one export item (psd, tif, jpg, png): preparation,
// metadata, the format's writer on the temporary file, and the undo.
#include <string>

#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"

// True when the file is at `tempPath`; else false with the item's sentence
// (none when the host refused the metadata).
bool ExportRasterItem(const nlohmann::json& item, const ArtList& selection, const std::string& packet,
                      const std::string& format, const std::string& tempPath, std::string& error);
