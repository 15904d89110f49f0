#pragma once
#include "suites/AITypes.h"

constexpr const char* kAICSXSExtensionSuite = "AI CSXS Extension Suite";
constexpr ai_int32 kAICSXSExtensionSuiteVersion = 4;

struct AICSXSExtensionSuite {
  // Writes 1 to *loaded when the HTML extension `extensionId` is loaded.
  // Errors: kBadParameterErr for null arguments.
  AIErr (*IsExtensionLoaded)(const char* extensionId, AIBoolean* loaded);
};
