#pragma once
// Where the plug-in's files and the host's settings live, under the user's
// roaming application-data folder. Every text is UTF-8 and empty when the
// system cannot name the roaming folder.
#include <string>

namespace kestrin {

std::string GetRoamingAppDataDir();

// <roaming>/com.zavik.ai/Plugins
std::string GetPluginSourceDir();

// <roaming>/Adobe
std::string GetIllustratorSettingsDir();

}  // namespace kestrin
