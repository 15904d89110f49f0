#include "files/NativeDocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hostapp {
namespace {

constexpr const char* kFormat = "hostsim-document";
constexpr int kVersion = 1;

}  // namespace

std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot open " + path;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
  if (!file.is_object() || file.value("format", "") != kFormat) {
    reason = path + " is not a hostsim document";
    return nullptr;
  }
  auto document = std::make_unique<Document>();
  try {
    document->name = file.value("name", std::filesystem::path(path).stem().string());
    document->filePath = path;
    document->width = file.value("width", 612.0);
    document->height = file.value("height", 792.0);
    for (const auto& symbol : file.value("symbols", nlohmann::json::array())) {
      document->AddSymbol(symbol.get<std::string>());
    }
  } catch (const nlohmann::json::exception& error) {
    reason = path + ": " + error.what();
    return nullptr;
  }
  return document;
}

bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason) {
  nlohmann::json file = {{"format", kFormat},        {"version", kVersion},
                         {"name", document.name},     {"width", document.width},
                         {"height", document.height}, {"symbols", nlohmann::json::array()}};
  for (const auto& symbol : document.symbols) file["symbols"].push_back(symbol->name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    reason = "cannot write " + path;
    return false;
  }
  out << file.dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace hostapp
