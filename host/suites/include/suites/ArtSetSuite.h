#pragma once
// Unordered sets of art handles; they iterate in ascending handle value.
#include "suites/AITypes.h"

constexpr const char* kAIArtSetSuite = "AI Art Set Suite";
constexpr ai_int32 kAIArtSetSuiteVersion = 9;

struct AIArtSetSuite {
  AIErr (*NewArtSet)(AIArtSetHandle* set);
  AIErr (*DisposeArtSet)(AIArtSetHandle* set);  // clears *set
  AIErr (*CountArtSet)(AIArtSetHandle set, size_t* count);
  // The n-th art in ascending handle value. Errors: kNotFoundErr.
  AIErr (*IndexArtSet)(AIArtSetHandle set, size_t index, AIArtHandle* art);
  // Adds the art of an array (duplicates kept once). Errors: kStaleHandleErr
  // when any of them is stale; the set is then unchanged.
  AIErr (*ArrayArtSet)(AIArtSetHandle set, const AIArtHandle* art, size_t count);
  AIErr (*AddArtToArtSet)(AIArtSetHandle set, AIArtHandle art);  // kStaleHandleErr for stale art
  AIErr (*RemoveArtFromArtSet)(AIArtSetHandle set, AIArtHandle art);  // kNotFoundErr for a non-member
};
