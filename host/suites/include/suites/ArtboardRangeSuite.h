#pragma once
// Ranges of artboards named by text, as print and export dialogs take them:
// 1-based numbers "N", spans "A-B", open spans "A-" (to the last artboard)
// and "-B" (from the first), separated by commas; blanks are ignored. A
// range is checked for its syntax only, so "9" is a valid range of a
// document with three artboards. Indices come out 0-based, ascending, each
// once.
#include "suites/AITypes.h"

constexpr const char* kAIArtboardRangeSuite = "AI Artboard Range Suite";
constexpr ai_int32 kAIArtboardRangeSuiteVersion = 1;

struct _AIArtboardRange;
using AIArtboardRangeHandle = _AIArtboardRange*;
struct _AIArtboardRangeIterator;
using AIArtboardRangeIterator = _AIArtboardRangeIterator*;

// Answered by Next after the last index.
constexpr AIErr kAIEndOfRangeErr = AIFourCC("EOFR");

struct AIArtboardRangeSuite {
  // kNoErr for a range text, kBadParameterErr otherwise (also for numbers
  // above 1000, which no document has).
  AIErr (*ValidateString)(AIUnicodeStringRef range);
  // A range of the current document: every artboard when `allArtboards`,
  // else the artboards the text names. Dispose it. Errors: kNoDocumentErr,
  // kBadParameterErr for a text that is not a range.
  AIErr (*Create)(AIBoolean allArtboards, AIUnicodeStringRef range, AIArtboardRangeHandle* out);
  // Makes the range stand for every artboard, or for its text again.
  AIErr (*SetAllArtboards)(AIArtboardRangeHandle range, AIBoolean allArtboards);
  AIErr (*GetCount)(AIArtboardRangeHandle range, ai_int32* count);
  // An iteration from the first index; dispose it.
  AIErr (*Begin)(AIArtboardRangeHandle range, AIArtboardRangeIterator* iterator);
  // The next index; kAIEndOfRangeErr after the last.
  AIErr (*Next)(AIArtboardRangeIterator iterator, ai_int32* index);
  AIErr (*DisposeIterator)(AIArtboardRangeIterator iterator);
  AIErr (*Dispose)(AIArtboardRangeHandle range);
};
