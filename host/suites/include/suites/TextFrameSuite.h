#pragma once
// Text frame art: point, area and path text, and the way from an art to
// the text engine's frame and back.
#include "suites/ATETypes.h"
#include "suites/ArtTypes.h"

constexpr const char* kAITextFrameSuite = "AI Text Frame Suite";
constexpr ai_int32 kAITextFrameSuiteVersion = 4;

enum AITextFrameType : ai_int32 { kPointTextType = 0, kInPathTextType = 1, kOnPathTextType = 2 };
enum AITextOrientation : ai_int16 { kHorizontalTextOrientation = 0, kVerticalTextOrientation = 1 };

struct AITextFrameSuite {
  // New empty point text whose first baseline starts at `anchor`, placed
  // by `paintOrder` relative to `prep` like any new art.
  AIErr (*NewPointText)(ai_int16 paintOrder, AIArtHandle prep, ai_int16 orientation, AIRealPoint anchor,
                        AIArtHandle* newFrame);
  // New area text in `path` (a path art), which leaves the art tree to
  // become the frame's shape. With `baseFrame` and `append` the new frame
  // continues the story of `baseFrame`; else it starts an empty story.
  // Errors: kBadParameterErr for a path that is not a path or a base that
  // is no text frame; kStaleHandleErr; the place errors of new art.
  AIErr (*NewInPathText)(ai_int16 paintOrder, AIArtHandle prep, ai_int16 orientation, AIArtHandle path,
                         AIArtHandle baseFrame, AIBoolean append, AIArtHandle* newFrame);
  // Errors for all: kBadParameterErr for art that is no text frame.
  AIErr (*GetType)(AIArtHandle frame, ai_int32* type);
  // The engine's frame of the art; the caller releases it.
  AIErr (*GetATETextFrame)(AIArtHandle frame, ATETextFrameRef* textFrame);
  AIErr (*GetAITextFrame)(ATETextFrameRef textFrame, AIArtHandle* frame);
  // The shape of area and path text, a path art outside the art tree;
  // changing it lays the story out again. Errors: kBadParameterErr for
  // point text.
  AIErr (*GetPathObject)(AIArtHandle frame, AIArtHandle* path);
  // Outlines of the frame's laid-out glyphs: a group above the frame with
  // one compound path per glyph, painted like the glyph. The frame stays.
  AIErr (*CreateOutline)(AIArtHandle frame, AIArtHandle* outline);
};
