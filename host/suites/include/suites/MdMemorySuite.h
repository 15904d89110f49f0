#pragma once
// Memory blocks the host hands out (match lists).
#include "suites/AITypes.h"

constexpr const char* kAIMdMemorySuite = "AI MdMemory Suite";
constexpr ai_int32 kAIMdMemorySuiteVersion = 3;

struct AIMdMemorySuite {
  // Frees a block the host returned (for a match list: the AIArtHandle**);
  // null does nothing. Errors: kBadParameterErr for a block the host did not
  // hand out or that is already freed.
  AIErr (*MdMemoryDisposeHandle)(void* handle);
};
