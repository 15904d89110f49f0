#pragma once
// Intertwined objects: art woven through each other.
#include "suites/AITypes.h"

constexpr const char* kAIIntertwineSuite = "AI Intertwine Suite";
constexpr ai_int32 kAIIntertwineSuiteVersion = 1;

struct AIIntertwineSuite {
  AIBoolean (*IsIntertwinedObject)(AIArtHandle art);
};
