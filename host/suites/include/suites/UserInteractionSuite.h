#pragma once
#include "suites/AITypes.h"

constexpr const char* kASUserInteractionSuite = "AS User Interaction Suite";
constexpr ai_int32 kASUserInteractionSuiteVersion = 4;

// How much the application may ask the user (dialogs, alerts).
enum ASInteractionAllowed : ai_int32 {
  kASInteractWithNone = -1,
  kASInteractWithSelf = 0,
  kASInteractWithLocal = 1,
  kASInteractWithAll = 2,
};

struct ASUserInteractionSuite {
  AIErr (*GetInteractionAllowed)(ai_int32* level);
  // Errors: kBadParameterErr for a level outside -1 to 2.
  AIErr (*SetInteractionAllowed)(ai_int32 level);
};
