#pragma once
// Known folders, as SHGetKnownFolderPath answers them on Windows.
#include <string>

namespace hostos {

enum class KnownFolder {
  Profile,         // {5E6C858F-0E22-4760-9AFE-EA3317B67173}: $HOME
  RoamingAppData,  // {3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}: $APPDATA, else $XDG_CONFIG_HOME, else $HOME/.config
};

// Writes the folder's path (UTF-8, no trailing separator) to `out`. False when
// the folder cannot be determined; `out` is then unchanged.
bool GetKnownFolderPath(KnownFolder folder, std::string& out);

}  // namespace hostos
