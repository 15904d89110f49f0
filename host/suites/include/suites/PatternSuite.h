#pragma once
// Patterns and symbols (symbols share the pattern handles): pattern
// editing and names.
#include "suites/AITypes.h"

constexpr const char* kAIPatternSuite = "AI Pattern Suite";
constexpr ai_int32 kAIPatternSuiteVersion = 10;

struct AIPatternSuite {
  // Non-zero while a pattern is being edited. Both outputs may be null;
  // when given, they receive the pattern's art group and null.
  AIBoolean (*GetPatternEditMode)(AIArtHandle* patternArt, void** reserved);
  // Writes the symbol's name into `name` (an existing string). Errors:
  // kStaleHandleErr, kBadParameterErr.
  AIErr (*GetPatternName)(AIPatternHandle pattern, AIUnicodeStringRef name);
};
