#pragma once
// Swatch libraries: the native documents of a library folder, read in file
// name order; their swatch lists and custom colours are what the Swatch
// Libraries suite offers after the current document's own list. A file that
// cannot be read is skipped with a message on stderr.
#include <memory>
#include <string>
#include <vector>

#include "model/Document.h"

namespace hostapp {

struct SwatchLibrary {
  std::string name;  // the file name without its extension
  std::unique_ptr<Document> document;
};

class SwatchLibraries {
 public:
  // The folder: $HOSTSIM_SWATCH_LIBRARIES, else "Swatches" next to the
  // running program.
  SwatchLibraries();
  const std::string& Folder() const { return folder_; }
  // Libraries are read again on next use.
  void SetFolder(const std::string& folder);
  const std::vector<SwatchLibrary>& Libraries();

 private:
  std::string folder_;
  bool loaded_ = false;
  std::vector<SwatchLibrary> libraries_;
  std::vector<SwatchLibrary> retired_;  // kept so stale handles never dangle
};

}  // namespace hostapp
