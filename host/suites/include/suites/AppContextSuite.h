#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIAppContextSuite = "AI App Context Suite";
constexpr ai_int32 kAIAppContextSuiteVersion = 1;

struct AIAppContextSuite {
  // Enters the host's application context for plug-in `self`: host state the
  // plug-in changes from now on is attributed to it. Contexts nest; writes a
  // handle for PopAppContext to *context.
  AIErr (*PushAppContext)(SPPluginRef self, AIAppContextHandle* context);
  // Leaves the context entered by the matching PushAppContext. Errors:
  // kBadParameterErr when `context` is not the innermost one.
  AIErr (*PopAppContext)(AIAppContextHandle context);
};
