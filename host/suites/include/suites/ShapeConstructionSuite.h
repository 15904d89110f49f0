#pragma once
// Ready-made shapes, created at the current insertion point.
#include "suites/AITypes.h"

constexpr const char* kAIShapeConstructionSuite = "AI Shape Construction Suite";
constexpr ai_int32 kAIShapeConstructionSuiteVersion = 8;

struct AIShapeConstructionSuite {
  // A closed rectangle path; `reversed` runs it clockwise. A side that is
  // not finite answers kBadParameterErr.
  AIErr (*NewRect)(AIReal top, AIReal left, AIReal bottom, AIReal right, AIBoolean reversed, AIArtHandle* path);
};
