#pragma once
// Fitting text to its frame, and a frame to its text, by measuring the
// host's own layout after every change. Sizes only ever change by factors,
// so every character keeps its size relative to the others; each phase of a
// search is bounded by kFitStepBound steps. Every function answers false on
// failure and leaves what it changed so far.
#include <cstdint>

#include "sdk/TextEngine.h"
#include "suites/ArtTypes.h"

constexpr int kFitStepBound = 16;

// Lines of the range's first frame that hold some of the range, and whether
// those lines hold all of it.
bool MeasureTextLines(const ATE::ITextRange& range, int32_t& lines, bool& allLaidOut);
// Whether the first character of the range's story is laid out.
bool IsStoryStartLaidOut(const ATE::ITextRange& range, bool& laidOut);
// Halves the range's sizes until it is laid out whole in its first frame.
bool ShrinkUntilVisible(const ATE::ITextRange& range);
// Multiplies the size (and an assigned leading) of every character of the
// range by `factor`; the story is laid out once, when done.
bool ScaleTextSize(const ATE::ITextRange& range, double factor);
bool GetFontSizeRange(const ATE::ITextRange& range, double& smallest, double& largest);
// Limits of 0 or less are no limits; a size equal to a limit passes.
bool IsFontSizeWithin(const ATE::ITextRange& range, double minFontSize, double maxFontSize);

// The largest size at which the range's one paragraph keeps its line count
// in its first frame.
bool FitParagraphToFrame(const ATE::ITextRange& range);
// The same with at most `lineLimit` lines (above 0); with `shrinkOnly` a
// paragraph of fewer lines is left alone.
bool FitParagraphToLines(const ATE::ITextRange& range, int32_t lineLimit, bool shrinkOnly);
// The smallest height of an area frame's last threaded frame at which its
// story is not overset; the top edge stays.
bool FitFrameToText(AIArtHandle art);
// Scales the art vertically about its top left corner.
bool ScaleArtHeight(AIArtHandle art, double factor);
