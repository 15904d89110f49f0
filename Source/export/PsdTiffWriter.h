#pragma once
// Photoshop and TIFF files of one export item: the prepared document is
// rasterized, the preparation's three-pixel border cut off, the trimmed
// pixels handed to the host's raster export, and the written file's
// resolution patched to the item's "fileResolution" (TIFF files also lose
// their XMP, IPTC, Photoshop and Exif tags).
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/FilePath.h"
#include "suites/ArtTypes.h"

// `format` is "psd" or "tif". True when the file was written and patched;
// else false with a sentence in `error`, or with `error` as it was when the
// host refused the rasterizing, the dictionary or the export.
bool ExportPsdTiff(const nlohmann::json& item, ai::FilePath path, const std::string& format, AIRealRect rasterArea,
                   std::string& error);
