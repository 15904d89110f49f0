#pragma once
// Native documents on disk: the JSON of files/NativeFormat.h, written with
// two-space indentation for the outer levels (art nested deeper stays on
// one line, so that the file does not grow with the nesting).
// host/README.md describes the format.
#include <memory>
#include <string>

#include "model/Document.h"

namespace hostapp {

// Null with a reason when the file cannot be read or is not a document.
std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason);
bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason);

// The same as text. Reading answers null with a reason; writing throws
// nlohmann::json::exception for a text that is not UTF-8.
std::unique_ptr<Document> NativeDocumentFromText(const std::string& text, std::string& reason);
std::string NativeDocumentText(const Document& document);

}  // namespace hostapp
