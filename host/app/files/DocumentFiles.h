#pragma once
// Opening native documents into the document list and writing them back,
// as the document suites do it.
#include <cstdint>
#include <string>

#include "Application.h"
#include "suites/AITypes.h"

namespace hostapp {

// The host file path of a POSIX path.
HostFilePath HostFilePathOf(const std::string& native);

// Opens the native document at `native` (any extension) and makes it
// current and not modified. `colorModel` 1 or 2 converts it, -1 (or any
// other value) keeps the file's. kNotFoundErr for a missing file,
// kBadParameterErr for one that is not a native document: nothing opens.
AIErr OpenNativeDocument(Application& app, const std::string& native, int16_t colorModel, Document** opened);

// Writes the document to `native` atomically; kBadParameterErr for a
// folder or an empty path, kCantHappenErr when it can't be written.
AIErr WriteDocumentFile(const Document& document, const std::string& native);

// Sets the document's colour model; the process colours follow it.
void ChangeColorModel(Document& document, int16_t model);

}  // namespace hostapp
