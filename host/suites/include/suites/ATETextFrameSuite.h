#pragma once
// The text engine's side of a text frame.
#include "suites/ATETypes.h"

constexpr const char* kATETextFrameSuite = "ATE TextFrame Suite";
constexpr ai_int32 kATETextFrameSuiteVersion = 1;

struct ATETextFrameSuite {
  AIErr (*AddRef)(ATETextFrameRef frame);
  AIErr (*Release)(ATETextFrameRef frame);
  AIErr (*GetStory)(ATETextFrameRef frame, ATEStoryRef* story);
  // The part of the story laid out in this frame; with `includeOverflow`
  // the story's last frame also takes the text that is not laid out.
  AIErr (*GetTextRange)(ATETextFrameRef frame, AIBoolean includeOverflow, ATETextRangeRef* range);
  // The frame's lines in order, each with its range (a paragraph break
  // belongs to the last line of its paragraph).
  AIErr (*CountLines)(ATETextFrameRef frame, ai_int32* count);
  AIErr (*GetLineRange)(ATETextFrameRef frame, ai_int32 index, ATETextRangeRef* range);
  // 0 left to right, 1 right to left.
  AIErr (*GetStoryDirection)(ATETextFrameRef frame, ai_int32* direction);
  AIErr (*SetStoryDirection)(ATETextFrameRef frame, ai_int32 direction);
};
