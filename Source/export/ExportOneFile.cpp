/*
 * Takes one item from its resolved names to a finished file, or tries the same paths out with an
 * empty one. Both routes first settle the final and temporary paths; the real export then picks a
 * vector writer from a table or hands the item to the raster export, and copies the temporary file
 * into place once that has succeeded. Vector changes to the document are undone before the copy.
 * The scratch folder is shared between calls, so it has to outlive the items that use it.
 */
#include "export/ExportOneFile.h"

#include <fstream>

#include "core/FileUtilities.h"
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/ExportGeometry.h"
#include "export/ExportJobs.h"
#include "export/ExportPreparation.h"
#include "export/RasterExport.h"
#include "export/VectorWriters.h"
#include "export/XmpMetadata.h"
#include "os/WindowsPaths.h"

namespace {

using VectorWriter = bool (*)(const json& item, ai::FilePath file, std::string& error);

struct VectorFormat {
  const char* format;
  VectorWriter write;
  bool mayExportAsIs;  // "as_is" writes the document unprepared
};

constexpr VectorFormat kVectorFormats[] = {
    {"ai", ExportAi, true},
    {"eps", ExportEps, false},
    {"pdf", ExportPdf, true},
    {"svg", ExportSvg, false},
};

// Matches the format exactly, letter case included: "pdf" finds its row and "PDF" gives null. The
// pointer refers to the constant table, so nobody frees it.
const VectorFormat* FindVectorFormat(const std::string& format) {
  for (const VectorFormat& row : kVectorFormats) {
    if (format == row.format) return &row;
  }
  return nullptr;
}

struct ItemPaths {
  std::string format;
  std::string finalPath;
  std::string tempPath;
};

// Steps shared by the export and the test export: the item's names, its
// kind, the folder made, the paths.
bool PrepareItemPaths(const json& item, ExportScratchFolder& scratch, ItemPaths& paths, std::string& error) {
  std::string folder;
  std::string name;
  ReadField(item, "finalFolderPath", &folder);
  ReadField(item, "finalFileName", &name);
  ReadField(item, "fileFormat", &paths.format);
  if (folder.empty() || name.empty() || paths.format.empty()) {
    error = "File path, file name or type not found";
    return false;
  }
  std::string expanded;
  if (ExpandHomePath(folder, expanded)) folder = expanded;
  if (ExportKindOfFormat(item).empty()) {
    error = "File type not supported";
    return false;
  }
  ai::FilePath target;
  if (!CreateFolders(folder, target)) {
    error = "Can't create output directory";
    return false;
  }
  paths.finalPath = JoinPath(target.GetFullPath().as_UTF8(), name + "." + paths.format);
  if (paths.finalPath.empty() || !scratch.PathOf("zavikAiTempFile." + paths.format, paths.tempPath)) {
    error = "Can't create a temp file";
    return false;
  }
  // The temporary name depends on the format alone, so an earlier item of the same format that
  // failed midway may have left its file here.
  if (FileExists(paths.tempPath)) RemoveFile(paths.tempPath);
  return true;
}

bool ExportVectorItem(const json& item, const VectorFormat& format, const ArtList& selection, const std::string& packet,
                      const std::string& tempPath, std::string& error) {
  // Made before the preparation starts changing the document; both the failure path and the normal
  // path call Undo before they return.
  ItemUndo undo;
  bool asIs = false;
  ReadField(item, "as_is", &asIs);
  // "as_is" counts just for rows that permit it: an "ai" or "pdf" item then skips the preparation,
  // while an "svg" item with the same flag is still reduced.
  if (!(asIs && format.mayExportAsIs) && !PrepareVectorExport(item, selection, error)) {
    undo.Undo();
    return false;
  }
  WriteXAP(packet, item);
  bool written = false;
  {
    // The inner block ends the context as soon as the writer returns, before the undo below.
    DocumentContext context;
    written = format.write(item, ai::FilePath(ai::UnicodeString(tempPath)), error);
  }
  undo.Undo();
  // Checked after the undo, so a failed write leaves through the same restored state. The general
  // sentence replaces whatever the writer put in `error`.
  if (!written) {
    error = "Can't export a file of type '" + std::string(format.format) + "'";
    return false;
  }
  return true;
}

}  // namespace

ExportScratchFolder::~ExportScratchFolder() {
  if (!folder_.empty()) RemoveFolder(folder_);
}

// The folder is made by the first call and reused by later ones; if making it fails, `out` is left
// as it was.
bool ExportScratchFolder::PathOf(const std::string& name, std::string& out) {
  if (folder_.empty() && !MakePrivateFolder(folder_)) return false;
  out = JoinPath(folder_, name);
  return !out.empty();
}

bool ExportOneFile(json item, const ArtList& selection, ExportScratchFolder& scratch, std::string& error) {
  ItemPaths paths;
  if (!PrepareItemPaths(item, scratch, paths, error)) return false;
  // Read before the preparation removes art, layers and artboards, so the packet comes from the
  // document as the user has it.
  const std::string packet = GetDocumentXmp();
  if (ExportKindOfFormat(item) == "vector") {
    const VectorFormat* format = FindVectorFormat(paths.format);
    if (format == nullptr) {
      error = "Unknown file type";
      return false;
    }
    if (!ExportVectorItem(item, *format, selection, packet, paths.tempPath, error)) return false;
  } else if (!ExportRasterItem(item, selection, packet, paths.format, paths.tempPath, error)) {
    return false;
  }
  if (!ReplaceFileWithCopy(paths.tempPath, paths.finalPath)) {
    error = "Can't write a file";
    return false;
  }
  RemoveFile(paths.tempPath);
  return true;
}

bool TestExportFile(json item, ExportScratchFolder& scratch, std::string& error) {
  ItemPaths paths;
  if (!PrepareItemPaths(item, scratch, paths, error)) return false;
  {
    // The block closes the stream before the file is copied or removed below.
    std::ofstream created(hostos::ToNativePath(paths.tempPath), std::ios::binary | std::ios::trunc);
    if (!created) {
      error = "Can't create a temp file";
      return false;
    }
  }
  if (FileExists(paths.finalPath)) {
    // The file there stays; the folder must still take a new one.
    RemoveFile(paths.tempPath);
    // The part before the last slash of either kind is the folder: "/out/a.pdf" asks about "/out".
    if (!CanCreateFileIn(paths.finalPath.substr(0, paths.finalPath.find_last_of("/\\")))) {
      error = "Can't write a file";
      return false;
    }
    return true;
  }
  if (!CopySingleFile(paths.tempPath, paths.finalPath)) {
    error = "Can't write a file";
    return false;
  }
  RemoveFile(paths.tempPath);
  RemoveFile(paths.finalPath);
  return true;
}
