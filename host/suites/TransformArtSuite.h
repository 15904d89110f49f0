#pragma once
// Transforming art in place.
#include "suites/AITypes.h"

constexpr const char* kAITransformArtSuite = "AI Transform Art Suite";
constexpr ai_int32 kAITransformArtSuiteVersion = 3;

enum AITransformArtOptions : ai_int32 {
  kTransformObjects = 1,
  kPreserveCorners = 2,   // recorded only
  kTransformFillPatterns = 4,
  kTransformStrokePatterns = 8,
  kScaleLines = 16,       // stroke widths × lineScale
};

struct AITransformArtSuite {
  // Applies the matrix to the art and, for containers, to everything inside.
  // Errors: kStaleHandleErr; kArtLockedErr for art on a locked layer.
  AIErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 flags);
};
