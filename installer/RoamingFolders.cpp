/*
 * Builds UTF-8 folder paths below the user's roaming folder, which is looked up afresh on each
 * call; a failed lookup is passed on as an empty string.
 */
#include "RoamingFolders.h"

#include <initializer_list>
#include <string_view>

#include "Paths.h"
#include "os/KnownFolders.h"

namespace kestrin {
namespace {

std::string RoamingSubFolder(std::initializer_list<std::string_view> parts) {
  const std::string roaming = GetRoamingAppDataDir();
  // Without this stop the parts alone would form a relative path, such as Adobe, resolved against
  // the working directory.
  if (roaming.empty()) return {};
  std::filesystem::path folder = PathFromUtf8(roaming);
  for (std::string_view part : parts) folder /= PathFromUtf8(part);
  return Utf8FromPath(folder);
}

}  // namespace

std::string GetRoamingAppDataDir() {
  std::string roaming;
  if (!hostos::GetKnownFolderPath(hostos::KnownFolder::RoamingAppData, roaming)) return {};
  return roaming;
}

std::string GetPluginSourceDir() { return RoamingSubFolder({"com.zavik.ai", "Plugins"}); }

std::string GetIllustratorSettingsDir() { return RoamingSubFolder({"Adobe"}); }

}  // namespace kestrin
