#pragma once
// A plug-in module the host has loaded: its PiPL, its entry point and the
// globals it keeps between messages.
#include <string>

#include "suites/PluginMessages.h"

using PluginMainFn = AIErr (*)(const char* caller, const char* selector, void* message);

struct SPPlugin {
  std::string name;        // from the PiPL
  std::string modulePath;  // absolute path of the module file
  void* module = nullptr;  // dlopen handle
  PluginMainFn entry = nullptr;
  void* globals = nullptr;
  int holds = 0;           // SP Access holds
  bool started = false;
};

namespace hostapp {

struct PiPL {
  std::string name;
  std::string entryPoint;
};

// Reads "<module>.pipl" next to the module. False with a reason when it is
// missing or malformed.
bool ReadPiPL(const std::string& modulePath, PiPL& pipl, std::string& reason);

}  // namespace hostapp
