#pragma once
// Comparison of host colours.
#include "suites/ColorTypes.h"

constexpr const char* kAIColorSuite = "AI Color Suite";
constexpr ai_int32 kAIColorSuiteVersion = 1;

struct AIColorSuite {
  // Non-zero when the two colours are equal: the same kind and the same
  // members of that kind; custom colours by handle and tint, gradients and
  // patterns by handle and their placement members. Null is equal only to
  // null.
  AIBoolean (*IsEqual)(const AIColor* color1, const AIColor* color2);
};
