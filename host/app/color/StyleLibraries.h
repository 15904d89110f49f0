#pragma once
// The presets folder (arrowheads and other libraries the application
// ships) and the library documents whose styles and symbols were imported
// from files: read once a path, never open, never current.
#include <map>
#include <memory>
#include <string>

#include "model/Document.h"

namespace hostapp {

class StyleLibraries {
 public:
  // $HOSTSIM_PRESETS, else "Presets" next to the running program.
  StyleLibraries();
  const std::string& PresetsFolder() const { return presets_; }
  void SetPresetsFolder(const std::string& folder) { presets_ = folder; }

  // The library document of a native file; null with a reason when it
  // cannot be read.
  Document* Import(const std::string& path, std::string& reason);
  bool Holds(const Document* document) const;
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [path, document] : documents_) visit(*document);
  }

 private:
  std::string presets_;
  std::map<std::string, std::unique_ptr<Document>> documents_;  // by path
};

}  // namespace hostapp
