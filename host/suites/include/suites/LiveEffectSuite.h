#pragma once
// The live effects the application has installed, found by name, and new
// parameter dictionaries for them.
#include "suites/AITypes.h"

constexpr const char* kAILiveEffectSuite = "AI Live Effect Suite";
constexpr ai_int32 kAILiveEffectSuiteVersion = 7;

struct AILiveEffectSuite {
  // A new, empty parameter dictionary with one reference, to Release
  // (AIDictionarySuite) when done. Errors: kBadParameterErr.
  AIErr (*CreateLiveEffectParameters)(AIDictionaryRef* parameters);
  // The installed effect of exactly that name. Errors: kNotFoundErr,
  // kBadParameterErr.
  AIErr (*GetLiveEffectByName)(const char* name, AILiveEffectHandle* effect);
  // The effect's name, valid for the session. Errors: kStaleHandleErr.
  AIErr (*GetLiveEffectName)(AILiveEffectHandle effect, const char** name);
};
