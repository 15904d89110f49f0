#pragma once
// Writing one export item: the document reduced to the item's art, its
// metadata written, the format's writer run on a temporary file in the
// command's private folder, the changes undone, the file copied into place.
#include <string>

#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"

// A folder of the command's own (mode 0700) for its temporary files, made
// on first use and removed with everything in it when the command ends.
class ExportScratchFolder {
 public:
  ExportScratchFolder() = default;
  ExportScratchFolder(const ExportScratchFolder&) = delete;
  ExportScratchFolder& operator=(const ExportScratchFolder&) = delete;
  ~ExportScratchFolder();
  // The path of `name` inside the folder; false when it can't be made.
  bool PathOf(const std::string& name, std::string& out);

 private:
  std::string folder_;
};

// True when the file is at its final path; else false with one sentence in
// `error` or none (a raster item whose metadata the host refused).
bool ExportOneFile(nlohmann::json item, const ArtList& selection, ExportScratchFolder& scratch, std::string& error);
// The checks and file steps of an export with an empty file, leaving no
// file behind and the document as it is. An existing file at the final path
// is never touched: the test then asks whether a new file can be made in
// its folder.
bool TestExportFile(nlohmann::json item, ExportScratchFolder& scratch, std::string& error);
