#pragma once
// Swatch libraries. Index 0 is the current document's own list; 1 … are the
// library files of the application's library folder, in name order.
#include "suites/ColorTypes.h"

constexpr const char* kAISwatchLibrariesSuite = "AI Swatch Libraries Suite";
constexpr ai_int32 kAISwatchLibrariesSuiteVersion = 8;

struct AISwatchLibrariesSuite {
  // Number of libraries, the document's list included.
  AIErr (*CountLibraries)(ai_int32* count);
  // Errors: kNotFoundErr out of range, kNoDocumentErr for index 0 without a
  // document.
  AIErr (*GetNthLibrary)(ai_int32 index, AISwatchListRef* list);
  // Writes the name into `name` (an existing string); index 0 is the
  // document's name. Errors as GetNthLibrary.
  AIErr (*GetNthLibraryName)(ai_int32 index, AIUnicodeStringRef name);
  // Non-zero when the libraries (index 1 …, in order) hold a custom colour
  // named `name`; its definition is written to `definition`.
  AIBoolean (*FindStandardBookColor)(AIUnicodeStringRef name, AICustomColor* definition);
};
