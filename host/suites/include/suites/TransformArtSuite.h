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

// The result would not be finite or would leave the canvas (±8191.5 pt).
constexpr AIErr kTransformOffCanvasErr = AIFourCC("CNVS");

struct AITransformArtSuite {
  // Applies the matrix to the art and, with kTransformObjects, for
  // containers to everything inside. The whole result is checked first: a
  // refused transformation changes nothing. Flags 32 and 64 are accepted.
  // Errors: kStaleHandleErr; kArtLockedErr for art on a locked layer;
  // kBadParameterErr for a null, non-finite or flattening (determinant 0)
  // matrix; kTransformOffCanvasErr when a point, placement or stroke width
  // of the result is not finite or lies beyond the canvas.
  AIErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 flags);
};
