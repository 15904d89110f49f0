#pragma once
// The basic suite: the one suite every plug-in receives in its messages and
// through which it acquires every other suite by name and version.

#include "suites/AITypes.h"

struct SPBasicSuite {
  // Acquires the suite published under `name` with exactly `version`. On
  // success writes the suite's function table to *suite and counts one hold.
  // Errors: kSPSuiteNotFoundErr when no such suite is published (or a test
  // withdrew it), kBadParameterErr for null arguments.
  AIErr (*AcquireSuite)(const char* name, ai_int32 version, const void** suite);

  // Gives back one hold taken by AcquireSuite. Errors: kSPSuiteNotFoundErr
  // when the suite is unknown or holds no acquisition.
  AIErr (*ReleaseSuite)(const char* name, ai_int32 version);

  // Answers whether two caller or selector texts are the same message name.
  AIBoolean (*IsEqual)(const char* token1, const char* token2);
};
