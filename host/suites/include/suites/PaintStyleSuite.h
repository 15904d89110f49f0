#pragma once
// Art-level paint settings that the path style does not carry.
#include "suites/AITypes.h"

constexpr const char* kAIPaintStyleSuite = "AI Paint Style Suite";
constexpr ai_int32 kAIPaintStyleSuiteVersion = 10;

enum AIStrokeAlignmentType : ai_int32 {
  kAIStrokeAlignmentCenter = 0,
  kAIStrokeAlignmentInside = 1,
  kAIStrokeAlignmentOutside = 2,
};

struct AIPaintStyleSuite {
  // Aligns the art's focus stroke (every path's of a compound path) on
  // its path. The alignment lives in the stroke's options as
  // "StrokeOffsetInside" (true inside, false outside; centred: no key).
  // Errors: kBadParameterErr for another code or art without a stroke,
  // kStaleHandleErr.
  AIErr (*SetStrokeAlignment)(AIArtHandle art, ai_int32 alignment);
};
