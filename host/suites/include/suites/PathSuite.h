#pragma once
// Path geometry: cubic Bézier segments, each an anchor with its in and out
// handles; a closed path joins its last segment to the first.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"  // ai_int16

constexpr const char* kAIPathSuite = "AI Path Suite";
constexpr ai_int32 kAIPathSuiteVersion = 13;

struct AIPathSegment {
  AIRealPoint p;    // anchor
  AIRealPoint in;   // handle towards the previous segment
  AIRealPoint out;  // handle towards the next segment
  AIBoolean corner = true;
};

struct AIPathSuite {
  // Every function answers kBadParameterErr for art that is not a path.
  AIErr (*GetPathSegmentCount)(AIArtHandle path, ai_int16* count);
  AIErr (*SetPathSegmentCount)(AIArtHandle path, ai_int16 count);
  // Segments [index, index + count).
  AIErr (*GetPathSegments)(AIArtHandle path, ai_int16 index, ai_int16 count, AIPathSegment* segments);
  AIErr (*SetPathSegments)(AIArtHandle path, ai_int16 index, ai_int16 count, const AIPathSegment* segments);
  AIErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
  AIErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
  AIErr (*GetPathGuide)(AIArtHandle path, AIBoolean* isGuide);
  AIErr (*SetPathGuide)(AIArtHandle path, AIBoolean isGuide);
};
