/*
 * Locates the presets folder and holds imported library documents by path, so a repeated import
 * returns the document already read.
 */
#include "color/StyleLibraries.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/NativeDocument.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;

std::string DefaultPresets() {
  // A variable that is set but empty counts as unset.
  if (const char* folder = std::getenv("HOSTSIM_PRESETS"); folder != nullptr && *folder != '\0') return folder;
  std::error_code error;
  // On Linux this link names the running binary: /opt/app/host gives /opt/app/Presets. If it
  // cannot be read, the folder is empty.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (program.parent_path() / "Presets").string();
}

}  // namespace

StyleLibraries::StyleLibraries() : presets_(DefaultPresets()) {}

Document* StyleLibraries::Import(const std::string& path, std::string& reason) {
  // The key is the path as written. Failed reads are not stored, so they are tried again.
  if (auto it = documents_.find(path); it != documents_.end()) return it->second.get();
  std::unique_ptr<Document> document = ReadNativeDocument(path, reason);
  if (document == nullptr) return nullptr;
  document->open = false;
  document->filePath = path;
  return documents_.emplace(path, std::move(document)).first->second.get();
}

bool StyleLibraries::Holds(const Document* document) const {
  for (const auto& [path, held] : documents_) {
    if (held.get() == document) return true;
  }
  return false;
}

}  // namespace hostapp
