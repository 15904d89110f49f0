#pragma once
// Isolation mode: editing inside one group with the rest of the document
// set aside.
#include "suites/AITypes.h"

constexpr const char* kAIIsolationModeSuite = "AI Isolation Mode";
constexpr ai_int32 kAIIsolationModeSuiteVersion = 6;

enum AIIsolationModeKind : ai_int32 {
  kAINotIsolated = 0,
  kAIIsolatedPattern = 1,
  kAIIsolatedArt = 2,  // a group of the document is isolated
};

struct AIIsolationModeSuite {
  // The current kind (AIIsolationModeKind).
  ai_int32 (*GetIsolationModeKind)();
  // The isolated group while the kind is kAIIsolatedArt, else null.
  AIErr (*GetIsolatedArt)(AIArtHandle* art);
};
