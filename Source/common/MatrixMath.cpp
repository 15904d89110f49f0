/*
 * Builds scale matrices and re-centres matrices so that a chosen point stays fixed.
 */
#include "common/MatrixMath.h"

#include "core/Suites.h"

AIRealMatrix ScaleMatrixAboutPoint(AIReal sx, AIReal sy, const AIRealPoint& point) {
  AIRealMatrix matrix;
  sAIRealMath->AIRealMatrixSetScale(&matrix, sx, sy);
  return MakeMatrixAboutPoint(matrix, point);
}

AIRealMatrix MakeMatrixAboutPoint(const AIRealMatrix& matrix, const AIRealPoint& point) {
  AIRealPoint image;
  sAIRealMath->AIRealMatrixXformPoint(&matrix, &point, &image);
  AIRealMatrix result = matrix;
  // The translation is added after the matrix: scaling (10, 0) by 2 gives (20, 0), so -10 brings
  // it back.
  sAIRealMath->AIRealMatrixConcatTranslate(&result, point.h - image.h, point.v - image.v);
  return result;
}
