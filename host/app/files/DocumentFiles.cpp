/*
 * Wraps the native reader and writer in AIErr codes; a document is added to the application's list
 * only after it has been read completely, so a failed open leaves the list alone.
 */
#include "files/DocumentFiles.h"

#include <filesystem>
#include <system_error>

#include "color/DocumentColors.h"
#include "files/NativeDocument.h"

namespace hostapp {

HostFilePath HostFilePathOf(const std::string& native) {
  HostFilePath path;
  path.native = native;
  if (!native.empty() && native[0] == '/') path.root = "/";
  return path;
}

AIErr OpenNativeDocument(Application& app, const std::string& native, int16_t colorModel, Document** opened) {
  std::error_code error;
  // With the error_code overload a failed lookup doesn't throw; it counts as not a file.
  if (native.empty() || !std::filesystem::is_regular_file(native, error)) return kNotFoundErr;
  std::string reason;
  std::unique_ptr<Document> document = ReadNativeDocument(native, reason);
  if (!document) return kBadParameterErr;
  if (colorModel == 1 || colorModel == 2) ChangeColorModel(*document, colorModel);
  // Comes after the conversion, so that a document converted on opening still starts unmodified.
  document->modified = false;
  Document& added = app.Documents().Add(std::move(document));
  // `document` has been moved from by now, so the caller's pointer has to come from the list's
  // reference.
  if (opened != nullptr) *opened = &added;
  return kNoErr;
}

AIErr WriteDocumentFile(const Document& document, const std::string& native) {
  std::error_code error;
  if (native.empty() || std::filesystem::is_directory(native, error)) return kBadParameterErr;
  std::string reason;
  return WriteNativeDocument(document, native, reason) ? kNoErr : kCantHappenErr;
}

void ChangeColorModel(Document& document, int16_t model) { ConvertDocumentColors(document, model); }

}  // namespace hostapp
