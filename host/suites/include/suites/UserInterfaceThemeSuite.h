#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIUIThemeSuite = "AI User Interface Theme Suite";
constexpr ai_int32 kAIUIThemeSuiteVersion = 2;

// Selector 1 asks for the colours of the current theme.
constexpr ai_int32 kAIUIThemeSelectorCurrent = 1;

// Colour kinds of the current theme.
enum AIUIThemeColorKind : ai_int32 {
  kAIUIBackgroundColor = 0,
  kAIUITextColor = 1,
  kAIUIFocusColor = 2,
  kAIUIInputTextColor = 3,
  kAIUIInputBackgroundColor = 4,
};

struct AIUIThemeColor {
  AIReal alpha = 1, red = 0, green = 0, blue = 0;  // each 0..1
};

struct AIUIThemeSuite {
  // Reads one interface colour into *color. Errors: kBadParameterErr for an
  // unknown selector or kind; *color is left as it was on any error.
  AIErr (*GetUIThemeColor)(ai_int32 selector, ai_int32 kind, AIUIThemeColor* color);
};
