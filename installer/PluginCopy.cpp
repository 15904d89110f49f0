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

}  // namespace

bool CopyPluginFolder(const std::filesystem::path& source, const PathList& folders) {
  if (!IsDirectory(source)) return false;
  constexpr auto kOptions = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  bool copied = false;
  for (const std::filesystem::path& folder : folders) {
    if (!IsDirectory(folder)) continue;
    const std::filesystem::path target = folder / kTargetFolderName;
    if (LiesWithin(target, source)) continue;
    std::error_code ec;
    std::filesystem::copy(source, target, kOptions, ec);
    if (!ec) copied = true;
  }
  return copied;
}

}  // namespace kestrin
