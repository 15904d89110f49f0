#pragma once
#include "suites/AITypes.h"

constexpr const char* kAINotifierSuite = "AI Notifier Suite";
constexpr ai_int32 kAINotifierSuiteVersion = 4;

struct AINotifierSuite {
  // Registers `self` for notifications of `type`. `name` labels the notifier
  // (it needs not be unique). Writes the new handle to *notifier; later
  // "AI Notifier"/"AI Notify" messages carry that handle and the type text.
  // Any type text may be registered, also one of the plug-in's own.
  // Errors: kBadParameterErr for null arguments.
  AIErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);

  // Switches a notifier on or off; an inactive notifier receives nothing.
  // Errors: kStaleHandleErr for an unknown handle.
  AIErr (*SetNotifierActive)(AINotifierHandle notifier, AIBoolean active);
};
