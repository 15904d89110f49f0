#pragma once
// Rectangle, point and matrix arithmetic. Matrices map (x, y) to
// (a·x + c·y + tx, b·x + d·y + ty); rectangles have y growing upwards.
#include "suites/AITypes.h"

constexpr const char* kAIRealMathSuite = "AI Real Math Suite";
constexpr ai_int32 kAIRealMathSuiteVersion = 5;

struct AIRealMathSuite {
  // The smallest rectangle holding both; `result` may be one of the inputs.
  void (*AIRealRectUnion)(const AIRealRect* a, const AIRealRect* b, AIRealRect* result);
  void (*AIRealMatrixSetTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
  void (*AIRealMatrixSetScale)(AIRealMatrix* m, AIReal sx, AIReal sy);
  // A positive angle (radians) turns counter-clockwise.
  void (*AIRealMatrixSetRotate)(AIRealMatrix* m, AIReal angle);
  // Appends a translation: tx += dx, ty += dy.
  void (*AIRealMatrixConcatTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
  // result = a then b (a applied first). `result` may alias either.
  void (*AIRealMatrixConcat)(const AIRealMatrix* a, const AIRealMatrix* b, AIRealMatrix* result);
  void (*AIRealMatrixXformPoint)(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result);
  // Borders count as inside.
  AIBoolean (*AIRealPointInRect)(const AIRealPoint* p, const AIRealRect* r);
  // Touching rectangles overlap.
  AIBoolean (*AIRealRectOverlap)(const AIRealRect* a, const AIRealRect* b);
  // left += h, right -= h, top -= v, bottom += v: negative amounts grow it.
  void (*AIRealRectInset)(AIRealRect* r, AIReal h, AIReal v);
  // Width or height not above 0.
  AIBoolean (*AIRealRectEmpty)(const AIRealRect* r);
  void (*AIRealMatrixSetIdentity)(AIRealMatrix* m);
  // `a` lies within `b`, borders included.
  AIBoolean (*AIRealRectInAIRect)(const AIRealRect* a, const AIRealRect* b);
};
