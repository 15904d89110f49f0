#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIPreferenceSuite = "AI Preference Suite";
constexpr ai_int32 kAIPreferenceSuiteVersion = 7;

// A preference is named by an optional prefix and a key; a null prefix and an
// empty prefix name the same top-level preference.
struct AIPreferenceSuite {
  // Writes whether the preference exists to *exists. Errors: kBadParameterErr.
  AIErr (*PreferenceExists)(const char* prefix, const char* key, AIBoolean* exists);
  // Reads a boolean. Errors: kNotFoundErr when it does not exist;
  // kBadParameterErr when it holds another type.
  AIErr (*GetBooleanPreference)(const char* prefix, const char* key, AIBoolean* value);
  // Creates or overwrites a boolean.
  AIErr (*PutBooleanPreference)(const char* prefix, const char* key, AIBoolean value);
  // Reads an integer. Errors as for GetBooleanPreference.
  AIErr (*GetIntegerPreference)(const char* prefix, const char* key, ai_int32* value);
  // Creates or overwrites an integer.
  AIErr (*PutIntegerPreference)(const char* prefix, const char* key, ai_int32 value);
  // Removes a preference. Errors: kNotFoundErr when it does not exist.
  AIErr (*RemovePreference)(const char* prefix, const char* key);
};
