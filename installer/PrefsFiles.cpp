/*
 * Gets from a settings directory to plug-in folders in two passes. The first collects the
 * preference files that exist below the version folders; the second reads each of them and keeps
 * the folder it names if that exists. The second takes the first's list, so the order of versions
 * carries through to the result. Trouble with one file drops just that entry, so an empty list is
 * the sole sign that nothing was found.
 */
#include "PrefsFiles.h"

#include <system_error>
#include <utility>

#include "Paths.h"
#include "PrefsReader.h"
#include "os/WindowsPaths.h"

namespace kestrin {
namespace {

constexpr int kIllustratorVersions[] = {28, 29, 30};
constexpr const char* kPrefsSubFolder = "x64";
constexpr const char* kPrefsFileName = "Adobe Illustrator Prefs";
constexpr const char* kLoadAdditionalPluginsKey = "loadAdditionalPlugins";
constexpr const char* kPluginsFolderKey = "plugins";

std::filesystem::path VersionFolder(const std::filesystem::path& settings, int version) {
  return settings / PathFromUtf8("Adobe Illustrator " + std::to_string(version) + " Settings");
}

void AppendPrefsFilesOf(const std::filesystem::path& versionDir, PathList& illstratorPrefsPaths) {
  std::error_code ec;
  // On failure the iterator equals `end` and `ec` is set, so an unreadable folder adds nothing. An
  // entry that is a plain file needs no test of its own, since no candidate can exist below it.
  std::filesystem::directory_iterator entry(versionDir, ec);
  const std::filesystem::directory_iterator end;
  while (!ec && entry != end) {
    std::filesystem::path candidate = entry->path() / kPrefsSubFolder / kPrefsFileName;
    if (Exists(candidate)) illstratorPrefsPaths.push_back(std::move(candidate));
    // The overload with `ec` does not throw; an error ends the loop and keeps what was found so
    // far.
    entry.increment(ec);
  }
}

// The folder an enabled preference file names, if it names one.
bool ReadPluginsFolder(const std::filesystem::path& prefsPath, std::filesystem::path& fsPluginsPath) {
  PrefsLines lines;
  if (!ReadFileLines(prefsPath, lines)) return false;
  bool enabled = false;
  // The switch comes before the folder: a file that names a folder but has the key off or missing
  // gives none.
  if (!ReadPrefsBool(lines, kLoadAdditionalPluginsKey, enabled) || !enabled) return false;
  std::string strPluginsPath;
  if (!ReadPrefsHexString(lines, kPluginsFolderKey, strPluginsPath)) return false;
  // The file system would cut the name at a NUL and name another folder.
  if (strPluginsPath.find('\0') != std::string::npos) return false;
  fsPluginsPath = PathFromUtf8(hostos::ToNativePath(strPluginsPath));
  return true;
}

}  // namespace

PathList FindIllustratorPrefsFiles(const std::string& settingsDir) {
  PathList illstratorPrefsPaths;
  if (settingsDir.empty()) return illstratorPrefsPaths;
  const std::filesystem::path settings = PathFromUtf8(settingsDir);
  if (!Exists(settings)) return illstratorPrefsPaths;
  for (int version : kIllustratorVersions) {
    const std::filesystem::path versionDir = VersionFolder(settings, version);
    if (Exists(versionDir)) AppendPrefsFilesOf(versionDir, illstratorPrefsPaths);
  }
  return illstratorPrefsPaths;
}

PathList FindAdditionalPluginsFolders(const PathList& illstratorPrefsPaths) {
  PathList pluginsPaths;
  for (const std::filesystem::path& prefsPath : illstratorPrefsPaths) {
    std::filesystem::path fsPluginsPath;
    // Existence is enough here; CopyPluginFolder later passes over anything that is not a
    // directory.
    if (ReadPluginsFolder(prefsPath, fsPluginsPath) && Exists(fsPluginsPath)) {
      pluginsPaths.push_back(std::move(fsPluginsPath));
    }
  }
  return pluginsPaths;
}

}  // namespace kestrin
