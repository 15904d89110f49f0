/*
 * Takes one export item to a raster file at the temporary path. The format is looked up in a table
 * first, so an unknown or unavailable one is refused before the document is touched. Then the
 * document is prepared, the metadata written and the format's writer run, all on a copy of the
 * item that carries the preparation's results to the later steps. The document changes are undone
 * whether or not the file was written.
 */
#include "export/RasterExport.h"

#include <utility>

#include "export/ExportGeometry.h"
#include "export/RasterExportPreparation.h"
#include "export/RasterWriters.h"
#include "export/XmpMetadata.h"

namespace {

using RasterWriter = bool (*)(const nlohmann::json& item, ai::FilePath file, const std::string& format,
                              AIRealRect rasterArea, std::string& error);

struct RasterFormat {
  const char* format;
  RasterWriter write;  // null: not built yet
};

constexpr RasterFormat kRasterFormats[] = {
    {"jpg", [](const nlohmann::json& item, ai::FilePath file, const std::string&, AIRealRect area,
               std::string& error) { return ExportJpeg(item, std::move(file), area, error); }},
    {"png", [](const nlohmann::json& item, ai::FilePath file, const std::string&, AIRealRect area,
               std::string& error) { return ExportPng(item, std::move(file), area, error); }},
    {"psd", nullptr},
    {"tif", nullptr},
};

// The match is exact and case-sensitive: "PNG" finds nothing.
const RasterFormat* FindRasterFormat(const std::string& format) {
  for (const RasterFormat& row : kRasterFormats) {
    if (format == row.format) return &row;
  }
  return nullptr;
}

}  // namespace

bool ExportRasterItem(const nlohmann::json& item, const ArtList& selection, const std::string& packet,
                      const std::string& format, const std::string& tempPath, std::string& error) {
  const RasterFormat* row = FindRasterFormat(format);
  if (row == nullptr) {
    error = "Unknown file type";
    return false;
  }
  if (row->write == nullptr) {
    error = "Not built yet: " + format + " export";
    return false;
  }
  nlohmann::json prepared = item;  // the preparation writes the resolutions into it
  // Each return below calls Undo first, since a preparation that fails may already have changed
  // the document.
  ItemUndo undo;
  AIRealRect rasterArea;
  if (!PrepareRasterExport(prepared, selection, rasterArea, error)) {
    undo.Undo();
    return false;
  }
  if (!WriteXAP(packet, prepared)) {
    undo.Undo();
    return false;
  }
  bool written = false;
  {
    // Lives for the writer's call alone: it has to end before the undo runs.
    [[maybe_unused]] DocumentContext context;
    written = row->write(prepared, ai::FilePath(ai::UnicodeString(tempPath)), format, rasterArea, error);
  }
  undo.Undo();
  if (!written) {
    // Replaces any sentence the writer left in error.
    error = "Can't export a file of type '" + format + "'";
    return false;
  }
  return true;
}
