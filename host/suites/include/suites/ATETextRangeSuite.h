#pragma once
// Ranges of a story's text: a start and an end in UTF-16 code units.
#include "suites/ATETypes.h"

constexpr const char* kATETextRangeSuite = "ATE TextRange Suite";
constexpr ai_int32 kATETextRangeSuiteVersion = 2;

struct ATETextRangeSuite {
  AIErr (*AddRef)(ATETextRangeRef range);
  AIErr (*Release)(ATETextRangeRef range);
  // An independent range over the same story.
  AIErr (*Clone)(ATETextRangeRef range, ATETextRangeRef* copy);
  AIErr (*GetStart)(ATETextRangeRef range, ai_int32* start);
  AIErr (*GetEnd)(ATETextRangeRef range, ai_int32* end);
  AIErr (*GetSize)(ATETextRangeRef range, ai_int32* size);
  // Positions are clamped to the story; a start past the end moves the end
  // along, an end before the start moves the start.
  AIErr (*SetStart)(ATETextRangeRef range, ai_int32 start);
  AIErr (*SetEnd)(ATETextRangeRef range, ai_int32 end);
  // Copies at most `capacity` units of the range; `count` the units copied.
  AIErr (*GetContents)(ATETextRangeRef range, uint16_t* units, ai_int32 capacity, ai_int32* count);
  // Inserts the NUL-terminated text right after the range's end; the
  // range keeps its place. The text takes the look of the character before it.
  AIErr (*InsertAfter)(ATETextRangeRef range, const uint16_t* text);
  // Deletes the range's text; the range becomes empty at its start.
  AIErr (*Remove)(ATETextRangeRef range);
  AIErr (*GetStory)(ATETextRangeRef range, ATEStoryRef* story);
  // The paragraphs the range touches; an empty range touches the one it lies in.
  AIErr (*GetParagraphs)(ATETextRangeRef range, ATEParagraphsIteratorRef* paragraphs);
  // The frames that show some of the range, in story order.
  AIErr (*CountTextFrames)(ATETextRangeRef range, ai_int32* count);
  AIErr (*GetTextFrame)(ATETextRangeRef range, ai_int32 index, ATETextFrameRef* frame);

  // Features with one value over the whole range: resolved through the
  // styles, or the local overrides only. An empty range answers the
  // features of the character before it.
  AIErr (*GetUniqueCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef* features);
  AIErr (*GetUniqueParaFeatures)(ATETextRangeRef range, ATEParaFeaturesRef* features);
  AIErr (*GetUniqueLocalCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef* features);
  AIErr (*GetUniqueLocalParaFeatures)(ATETextRangeRef range, ATEParaFeaturesRef* features);
  // The assigned features replace or join each character's local ones.
  AIErr (*ReplaceOrAddLocalCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef features);
  // The touched paragraphs' local features become exactly these.
  AIErr (*SetLocalParaFeatures)(ATETextRangeRef range, ATEParaFeaturesRef features);
  AIErr (*ClearLocalCharFeatures)(ATETextRangeRef range);
  AIErr (*ClearLocalParaFeatures)(ATETextRangeRef range);
  // The name of the first character's (paragraph's) style; at most
  // `capacity` units with a NUL. A named style keeps local overrides.
  AIErr (*GetCharStyleName)(ATETextRangeRef range, uint16_t* name, ai_int32 capacity, ai_int32* length);
  AIErr (*GetParaStyleName)(ATETextRangeRef range, uint16_t* name, ai_int32 capacity, ai_int32* length);
  // Errors: kNotFoundErr for a style the document does not have.
  AIErr (*SetNamedCharStyle)(ATETextRangeRef range, const uint16_t* name);
  AIErr (*SetNamedParaStyle)(ATETextRangeRef range, const uint16_t* name);
  // Inserts the text of `source` with its character and paragraph looks
  // after the range (which grows by it). Errors: kStaleHandleErr.
  AIErr (*InsertRangeAfter)(ATETextRangeRef range, ATETextRangeRef source);
};
