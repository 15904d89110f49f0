#pragma once
// Art styles: how art is painted and what its appearance makes of it.
#include "suites/AITypes.h"

constexpr const char* kAIArtStyleSuite = "AI Art Style Suite";
constexpr ai_int32 kAIArtStyleSuiteVersion = 8;

struct AIArtStyleSuite {
  // The art the art's appearance yields (what expanding its appearance
  // works on). The stand-in's appearances add no art: the art itself.
  AIErr (*GetStyledArt)(AIArtHandle art, AIArtHandle* styledArt);
};
