#pragma once
// Conversions between the coordinate systems of a document.
//
// Art coordinates: the document's own, in which art bounds are reported
// (points, y up). Artboard-ruler coordinates: what the rulers show for the
// active artboard: origin at that artboard's ruler origin (its top left
// corner unless moved), y growing downwards. A point (x, y) on the rulers
// is the art point (left + origin.h + x, top − origin.v − y), where left
// and top are the active artboard's and origin its ruler origin.
#include "suites/AITypes.h"

constexpr const char* kAIHardSoftSuite = "AI Hard Soft Suite";
constexpr ai_int32 kAIHardSoftSuiteVersion = 6;

enum AICoordinateSystem : ai_int32 {
  kAIArtCoordinates = 0,
  kAIArtboardRulerCoordinates = 1,
};

struct AIHardSoftSuite {
  // Converts the point in place from one system into the other (the same
  // system leaves it). `reserved` is 0.
  // Errors: kNoDocumentErr without a current document; kBadParameterErr for
  // a null point or an unknown system.
  AIErr (*ConvertCoordinates)(AIRealPoint* point, ai_int32 from, ai_int32 to, ai_int32 reserved);
};
