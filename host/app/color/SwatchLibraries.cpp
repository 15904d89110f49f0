/*
 * Reads the library folder on first demand and keeps the documents for later calls. SetFolder only
 * clears the loaded flag; the next call to Libraries sets the old documents aside and reads the
 * new folder.
 */
#include "color/SwatchLibraries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "files/NativeDocument.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;

std::string DefaultFolder() {
  if (const char* folder = std::getenv("HOSTSIM_SWATCH_LIBRARIES"); folder != nullptr && *folder != '\0') {
    return folder;
  }
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (program.parent_path() / "Swatches").string();
}

}  // namespace

SwatchLibraries::SwatchLibraries() : folder_(DefaultFolder()) {}

void SwatchLibraries::SetFolder(const std::string& folder) {
  folder_ = folder;
  loaded_ = false;
}

const std::vector<SwatchLibrary>& SwatchLibraries::Libraries() {
  if (loaded_) return libraries_;
  // Set before reading, so a missing or empty folder is not scanned again on each call.
  loaded_ = true;
  // Moving the owner leaves the Document at its address, so pointers into a replaced library stay
  // valid.
  for (auto& library : libraries_) retired_.push_back(std::move(library));
  libraries_.clear();
  std::error_code error;
  std::vector<fs::path> files;
  // A folder that cannot be opened sets error, and the loop ends without throwing.
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  // Directory iteration has no specified order, so sorting keeps the library order repeatable.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const fs::path& file : files) {
    std::string reason;
    std::unique_ptr<Document> document = ReadNativeDocument(file.string(), reason);
    if (document == nullptr) {
      std::cerr << "swatch library " << file.string() << " skipped: " << reason << "\n";
      continue;
    }
    libraries_.push_back({file.stem().string(), std::move(document)});
  }
  return libraries_;
}

}  // namespace hostapp
