#pragma once
// Matrices about a fixed point, built with the host's real math.
#include "suites/AITypes.h"

// Scales by (sx, sy) and leaves `point` where it is.
AIRealMatrix ScaleMatrixAboutPoint(AIReal sx, AIReal sy, const AIRealPoint& point);
// Applies `matrix` about `point`: the result maps the point onto itself.
AIRealMatrix MakeMatrixAboutPoint(const AIRealMatrix& matrix, const AIRealPoint& point);
