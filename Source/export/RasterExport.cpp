#include "export/RasterExport.h"

// Raster export is not built yet: its items are named and ordered with the
// others and answer so in their result entries, before the document changes.
bool ExportRasterItem(const nlohmann::json&, const ArtList&, const std::string&, const std::string& format,
                      const std::string&, std::string& error) {
  error = "Not built yet: " + format + " export";
  return false;
}
