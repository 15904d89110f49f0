#pragma once
// Custom colours of the current document: named colour definitions that
// art and swatches refer to by handle, so that a redefinition shows
// everywhere they are used.
#include "suites/ColorTypes.h"

constexpr const char* kAICustomColorSuite = "AI Custom Color Suite";
constexpr ai_int32 kAICustomColorSuiteVersion = 8;

struct AICustomColorSuite {
  // A new custom colour. An empty name is refused, and so is a name that a
  // custom colour of the document already has. Errors: kNoDocumentErr,
  // kBadParameterErr, kNameInUseErr.
  AIErr (*NewCustomColor)(const AICustomColor* definition, AIUnicodeStringRef name, AICustomColorHandle* color);
  // Deletes it; art and swatches that use it keep its last definition.
  // Errors: kStaleHandleErr.
  AIErr (*DeleteCustomColor)(AICustomColorHandle color);
  // Errors: kStaleHandleErr, kBadParameterErr.
  AIErr (*GetCustomColor)(AICustomColorHandle color, AICustomColor* definition);
  // Errors: kStaleHandleErr, kBadParameterErr for an unknown kind.
  AIErr (*SetCustomColor)(AICustomColorHandle color, const AICustomColor* definition);
  // Writes the name into `name` (an existing string). Errors: kStaleHandleErr.
  AIErr (*GetCustomColorName)(AICustomColorHandle color, AIUnicodeStringRef name);
  // Errors: kStaleHandleErr, kNameInUseErr.
  AIErr (*SetCustomColorName)(AICustomColorHandle color, AIUnicodeStringRef name);
  // Number of live custom colours of the current document.
  AIErr (*CountCustomColors)(ai_int32* count);
  // The n-th, from 0. Errors: kNotFoundErr.
  AIErr (*GetNthCustomColor)(ai_int32 index, AICustomColorHandle* color);
  // The custom colour named exactly `name`. Errors: kNotFoundErr, kNoDocumentErr.
  AIErr (*GetCustomColorByName)(AIUnicodeStringRef name, AICustomColorHandle* color);
  // Non-zero when the handle names a live custom colour of an open document.
  AIBoolean (*ValidateCustomColor)(AICustomColorHandle color);
};

constexpr AIErr kNameInUseErr = AIFourCC("NUSE");
