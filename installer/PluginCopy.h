#pragma once
// Copying the plug-in folder into the additional plug-ins folders.
#include <filesystem>

#include "PrefsFiles.h"

namespace kestrin {

inline constexpr const char* kTargetFolderName = "Zavik-Ai";

// Copies `source` recursively into <folder>/Zavik-Ai of every folder, creating
// it when missing, overwriting files of the same name and keeping the others.
// Only folders and regular files are copied: links (dangling ones too),
// devices, pipes and sockets are passed over. Nothing is written through a
// link in the target: a link where a folder or file of the copy goes is
// replaced by that folder or file, and each file is written whole beside
// its place before it takes the name.
// A folder whose copy fails is left as far as it got and the next one is done.
// True when at least one copy completed.
bool CopyPluginFolder(const std::filesystem::path& source, const PathList& folders);

}  // namespace kestrin
