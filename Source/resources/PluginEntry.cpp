// The loadable module: the plug-in code linked whole, and the SDK kit's
// dispatcher, exported as the entry point the PiPL next to the module names.
#include "VersionInfo.h"
#include "suites/AITypes.h"

extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message);

// Pulls the dispatcher out of the kit's archive into the module.
[[gnu::used]] static auto* const kEntryPoint = &PluginMain;
