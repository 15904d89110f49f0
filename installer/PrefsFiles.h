#pragma once
// Finding the host's preference files and the additional plug-ins folders they
// enable. Files and folders that cannot be read or listed are passed over.
#include <filesystem>
#include <string>
#include <vector>

namespace kestrin {

using PathList = std::vector<std::filesystem::path>;

// <settings>/Adobe Illustrator <N> Settings/<entry>/x64/Adobe Illustrator Prefs
// for N = 28, 29, 30 in this order, entries in listing order; only existing ones.
PathList FindIllustratorPrefsFiles(const std::string& settingsDir);

// The existing folders that enabled preference files name, in file order; a
// folder named by several files is listed as often.
PathList FindAdditionalPluginsFolders(const PathList& illstratorPrefsPaths);

}  // namespace kestrin
