#pragma once
// The native document format as JSON values: the writer puts every piece
// of document state into one object, the reader builds a document from
// one. host/README.md describes the format.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Document.h"

namespace hostapp {

constexpr const char* kNativeFormatName = "hostsim-document";
constexpr int kNativeFormatVersion = 1;
// Art (layers included) nests at most this deep; deeper files are refused.
constexpr int kMaxNativeNesting = 256;
// A file larger than this is refused before it is read.
constexpr uintmax_t kMaxNativeFileBytes = uintmax_t{512} << 20;

// The written text as a value (files/NativeDocument.h writes the text);
// throws nlohmann::json::exception as writing does.
nlohmann::json NativeDocumentJson(const Document& document);
// Null with a reason ("layers/0/art/2/type: unknown art type \"blob\"")
// for anything that is not a document of this format.
std::unique_ptr<Document> DocumentFromNativeJson(const nlohmann::json& file, std::string& reason);

}  // namespace hostapp
