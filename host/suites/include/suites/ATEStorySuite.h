#pragma once
#include "suites/ATETypes.h"

constexpr const char* kATEStorySuite = "ATE Story Suite";
constexpr ai_int32 kATEStorySuiteVersion = 1;

struct ATEStorySuite {
  AIErr (*AddRef)(ATEStoryRef story);
  AIErr (*Release)(ATEStoryRef story);
  // The whole text, or [start, end) of it.
  AIErr (*GetTextRange)(ATEStoryRef story, ATETextRangeRef* range);
  AIErr (*GetTextRangeAt)(ATEStoryRef story, ai_int32 start, ai_int32 end, ATETextRangeRef* range);
  // The threaded frames in story order. Errors: kNotFoundErr for an index
  // out of range.
  AIErr (*CountFrames)(ATEStoryRef story, ai_int32* count);
  AIErr (*GetFrame)(ATEStoryRef story, ai_int32 index, ATETextFrameRef* frame);
  // While suspended, edits do not lay the story out; the last resume lays
  // it out once.
  AIErr (*SuspendReflow)(ATEStoryRef story);
  AIErr (*ResumeReflow)(ATEStoryRef story);
};
