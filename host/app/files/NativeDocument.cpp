#include "files/NativeDocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/NativeFormat.h"

namespace hostapp {

std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot open " + path;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
  if (file.is_discarded()) {
    reason = path + " is not a hostsim document: not JSON";
    return nullptr;
  }
  std::string why;
  std::unique_ptr<Document> document = DocumentFromNativeJson(file, why);
  if (!document) {
    reason = path + ": " + why;
    return nullptr;
  }
  if (!file.contains("name")) document->name = std::filesystem::path(path).stem().string();
  document->filePath = path;
  return document;
}

bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    reason = "cannot write " + path;
    return false;
  }
  out << NativeDocumentJson(document).dump(2) << '\n';
  if (!out) {
    reason = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace hostapp
