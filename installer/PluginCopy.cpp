#include "PluginCopy.h"

#include <algorithm>
#include <system_error>

#include "Paths.h"

namespace kestrin {
namespace {

// A target inside the source would be copied into itself again and again,
// until the names grow too long, filling the source folder on the way.
bool LiesWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  std::error_code ec;
  const std::filesystem::path innerPath = std::filesystem::weakly_canonical(inner, ec);
  if (ec) return false;
  const std::filesystem::path outerPath = std::filesystem::weakly_canonical(outer, ec);
  if (ec) return false;
  const auto mismatch = std::mismatch(outerPath.begin(), outerPath.end(), innerPath.begin(), innerPath.end());
  return mismatch.first == outerPath.end();
}

// Copies folders and regular files only. Links are passed over, so that
// the copy never leaves the source tree (a link to a system folder, or to
// "." over and over); so are devices, pipes and sockets.
bool CopyTree(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec) {
  namespace fs = std::filesystem;
  fs::create_directories(target, ec);
  if (ec) return false;
  fs::recursive_directory_iterator it(source, fs::directory_options::none, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return false;
    const fs::path to = target / fs::relative(it->path(), source, ec);
    if (ec) return false;
    if (fs::is_directory(status)) {
      fs::create_directories(to, ec);
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return false;
  }
  return !ec;
}

}  // namespace

bool CopyPluginFolder(const std::filesystem::path& source, const PathList& folders) {
  if (!IsDirectory(source)) return false;
  bool copied = false;
  for (const std::filesystem::path& folder : folders) {
    if (!IsDirectory(folder)) continue;
    const std::filesystem::path target = folder / kTargetFolderName;
    if (LiesWithin(target, source)) continue;
    std::error_code ec;
    if (CopyTree(source, target, ec)) copied = true;
  }
  return copied;
}

}  // namespace kestrin
