#pragma once
#include "suites/ATETypes.h"

constexpr const char* kAIATETextUtilSuite = "AI ATE Text Util Suite";
constexpr ai_int32 kAIATETextUtilSuiteVersion = 1;

struct AIATETextUtilSuite {
  // The box of the glyphs of the range. Errors: kATEInvalidBoundsErr
  // ('INVB') when some of the range is not laid out in any frame;
  // kBadParameterErr for an empty range.
  AIErr (*GetBoundsFromTextRange)(ATETextRangeRef range, AIRealRect* bounds);
};
