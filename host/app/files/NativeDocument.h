#pragma once
// Native documents on disk: the JSON of files/NativeFormat.h, written with
// two-space indentation. host/README.md describes the format.
#include <memory>
#include <string>

#include "model/Document.h"

namespace hostapp {

// Null with a reason when the file cannot be read or is not a document.
std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason);
bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason);

}  // namespace hostapp
