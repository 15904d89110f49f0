/*
 * Defines global suite pointers and fills or clears the ones listed in a table. Null means not
 * acquired, so acquiring skips suites already held and releasing skips those not held.
 */
#include "sdk/SuiteList.h"

extern "C" {
const SPBasicSuite* sSPBasic = nullptr;
const SPAccessSuite* sSPAccess = nullptr;
const AINotifierSuite* sAINotifier = nullptr;
const AIAppContextSuite* sAIAppContext = nullptr;
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
const AIFilePathSuite* sAIFilePath = nullptr;
}

AIErr AcquireSuiteList(ImportSuite* suites, size_t count) {
  if (sSPBasic == nullptr) return kBadParameterErr;
  for (size_t i = 0; i < count; ++i) {
    if (*suites[i].suite != nullptr) continue;
    AIErr error = sSPBasic->AcquireSuite(suites[i].name, suites[i].version, suites[i].suite);
    // Suites acquired earlier in the loop stay held; ReleaseSuiteList can still release them.
    if (error != kNoErr) {
      *suites[i].suite = nullptr;
      return error;
    }
  }
  return kNoErr;
}

AIErr ReleaseSuiteList(ImportSuite* suites, size_t count) {
  AIErr first = kNoErr;
  for (size_t i = 0; i < count; ++i) {
    if (*suites[i].suite == nullptr) continue;
    AIErr error = sSPBasic ? sSPBasic->ReleaseSuite(suites[i].name, suites[i].version) : kBadParameterErr;
    // Keeps the first error while the loop goes on, so one failure doesn't leave later suites
    // held.
    if (first == kNoErr) first = error;
    *suites[i].suite = nullptr;
  }
  return first;
}
