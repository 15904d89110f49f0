#pragma once
// Swatch lists: the current document's list (a null list) and the lists of
// swatch libraries. A swatch is a named host colour.
#include "suites/ColorTypes.h"

constexpr const char* kAISwatchListSuite = "AI Swatch List Suite";
constexpr ai_int32 kAISwatchListSuiteVersion = 7;

struct AISwatchListSuite {
  // Number of swatches; 0 for an unusable list.
  ai_int32 (*CountSwatches)(AISwatchListRef list);
  // The first swatch, null when the list is empty.
  AISwatchRef (*GetFirstSwatch)(AISwatchListRef list);
  // The swatch after `swatch` in its list, null after the last.
  AISwatchRef (*GetNextSwatch)(AISwatchRef swatch);
  // The swatch at `index` from 0, null out of range.
  AISwatchRef (*GetNthSwatch)(AISwatchListRef list, ai_int32 index);
  // The first swatch named exactly `name`, null when there is none.
  AISwatchRef (*GetSwatchByName)(AISwatchListRef list, AIUnicodeStringRef name);
  // A new unnamed swatch of colour none at `index` (-1 or past the end: at
  // the end); null when the list cannot take it.
  AISwatchRef (*InsertNthSwatch)(AISwatchListRef list, ai_int32 index);
  // The document's swatch list. Errors: kNoDocumentErr.
  AIErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef* list);
  // Errors: kStaleHandleErr, kBadParameterErr.
  AIErr (*GetAIColor)(AISwatchRef swatch, AIColor* color);
  // Errors: kStaleHandleErr, kBadParameterErr for a colour the document
  // cannot hold (an unknown kind, a stale custom colour, gradient or pattern).
  AIErr (*SetAIColor)(AISwatchRef swatch, const AIColor* color);
  // Writes the name into `name` (an existing string). Errors: kStaleHandleErr.
  AIErr (*GetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
  // Errors: kStaleHandleErr.
  AIErr (*SetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
  // Index of the swatch in its list, -1 when it is not in it.
  ai_int32 (*GetSwatchIndex)(AISwatchListRef list, AISwatchRef swatch);
  // The first swatch whose colour equals `color` (custom colours by handle
  // and tint), null when there is none.
  AISwatchRef (*GetSwatchByColor)(AISwatchListRef list, const AIColor* color);
  // The first swatch named `name` whose kind is `kind`; null when none.
  AISwatchRef (*GetSwatchByNameAndType)(AISwatchListRef list, AIUnicodeStringRef name, AIColorTag kind);
  // Removes the swatch; `deleteCustomColor` non-zero also deletes a custom
  // colour that no swatch holds any more (art keeps showing it). Errors:
  // kStaleHandleErr, kNotFoundErr when the swatch is not in the list.
  AIErr (*RemoveSwatch)(AISwatchListRef list, AISwatchRef swatch, AIBoolean deleteCustomColor);
};
