#pragma once
#include "suites/AITypes.h"

constexpr const char* kAISymbolSuite = "AI Symbol Suite";
constexpr ai_int32 kAISymbolSuiteVersion = 8;

// Symbols of the current document, in the document's order.
struct AISymbolSuite {
  // Number of symbols. `listedOnly` 1 counts the symbols the symbol panel
  // lists (every symbol of the stand-in). Errors: kNoDocumentErr.
  AIErr (*CountSymbolPatterns)(ai_int32* count, AIBoolean listedOnly);
  // The n-th symbol, from 0. Errors: kNotFoundErr out of range, kNoDocumentErr.
  AIErr (*GetNthSymbolPattern)(ai_int32 index, AIPatternHandle* symbol, AIBoolean listedOnly);
  // Writes the symbol's name into `name` (an existing string). Errors:
  // kStaleHandleErr.
  AIErr (*GetSymbolPatternName)(AIPatternHandle symbol, AIUnicodeStringRef name);
};
