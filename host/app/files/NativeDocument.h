#pragma once
// The stand-in's native document format: one JSON object per document.
//   {"format": "hostsim-document", "version": 1, "name": "...",
//    "width": 612, "height": 792, "symbols": ["A", "B"]}
#include <memory>
#include <string>

#include "model/Document.h"

namespace hostapp {

// Null with a reason when the file cannot be read or is not a document.
std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason);
bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason);

}  // namespace hostapp
