#pragma once
// How a path or compound path is painted. The paths of a compound path
// share one style: reading a compound path reads its frontmost path,
// writing it writes every path inside it.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"

constexpr const char* kAIPathStyleSuite = "AI Path Style Suite";
constexpr ai_int32 kAIPathStyleSuiteVersion = 14;

struct AIPathStyle {
  AIBoolean fillPaint = true;
  AIBoolean strokePaint = false;
  AIReal strokeWidth = 1;  // points
  AIBoolean evenodd = false;  // fill rule: even-odd instead of non-zero winding
};

struct AIPathStyleSuite {
  // Errors: kBadParameterErr for art that is not a path or compound path
  // (or an empty compound path).
  AIErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style);
  AIErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
};
