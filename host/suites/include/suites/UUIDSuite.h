#pragma once
// Unique ids of art. The stand-in gives ids from a creation counter, so they
// repeat from run to run.
#include "suites/AITypes.h"

constexpr const char* kAIUUIDSuite = "AI UUID Suite";
constexpr ai_int32 kAIUUIDSuiteVersion = 3;

// 16 bytes, as the host hands them out.
struct AIUUID {
  uint8_t bytes[16] = {};
};

struct AIUUIDSuite {
  // The art's UUID. Errors: kStaleHandleErr; kNotFoundErr for art without one.
  AIErr (*GetArtUUID)(AIArtHandle art, AIUUID* uuid);
  // Canonical lower-case 8-4-4-4-12 text into `text` (an existing string).
  AIErr (*UUIDToString)(const AIUUID* uuid, AIUnicodeStringRef text);
};
