#pragma once
// Groups and clip groups. In a clipped group the child that carries the
// clip-mask attribute (0x1000) is the clipping path.
#include "suites/AITypes.h"

constexpr const char* kAIGroupSuite = "AI Group Suite";
constexpr ai_int32 kAIGroupSuiteVersion = 5;

struct AIGroupSuite {
  // Errors: kBadParameterErr for art that is not a group.
  AIErr (*GetGroupClipped)(AIArtHandle group, AIBoolean* clipped);
  AIErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
};
