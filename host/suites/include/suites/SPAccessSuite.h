#pragma once
#include "suites/AITypes.h"

constexpr const char* kSPAccessSuite = "SP Access Suite";
constexpr ai_int32 kSPAccessSuiteVersion = 3;

struct SPAccessSuite {
  // Takes one hold on the plug-in: the host does not unload a plug-in while
  // it holds one. Errors: kStaleHandleErr for an unknown plug-in.
  AIErr (*AcquirePlugin)(SPPluginRef plugin);
  // Gives one hold back. Errors: kBadParameterErr when no hold is left.
  AIErr (*ReleasePlugin)(SPPluginRef plugin);
  // Writes the plug-in's registered name (from its PiPL) to *name; the text
  // lives as long as the plug-in.
  AIErr (*GetPluginName)(SPPluginRef plugin, const char** name);
};
