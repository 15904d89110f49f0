#pragma once
// Text frames: art of type kTextFrameArt holding a story.
#include "suites/AITypes.h"

constexpr const char* kAITextFrameSuite = "AI Text Frame Suite";
constexpr ai_int32 kAITextFrameSuiteVersion = 4;

// The stand-in has no text layout yet: outlines cannot be made.
constexpr AIErr kTextLayoutMissingErr = AIFourCC("TXT?");

struct AITextFrameSuite {
  // Outlines of the frame's glyphs as a new group above the frame; the
  // frame stays. Errors: kBadParameterErr for art that is not a text frame,
  // kTextLayoutMissingErr while the host lays out no text.
  AIErr (*CreateOutline)(AIArtHandle textFrame, AIArtHandle* outline);
};
