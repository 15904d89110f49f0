#pragma once
// Small helpers every handler shares.
#include <string>

#include "suites/AITypes.h"

const char* CStrOrNull(const std::string& text);
// Lower-cases "A".."Z" only; every other byte (UTF-8 included) stays.
std::string ToLower(std::string text);
bool RectEquals(const AIRealRect& a, const AIRealRect& b);
bool RectNotEquals(const AIRealRect& a, const AIRealRect& b);

template <typename Handle>
bool IsSet(const Handle* handle) {
  return handle != nullptr && *handle != nullptr;
}

// Host preferences with an empty prefix passed as null. False, and the
// output unchanged, when the preference does not exist or cannot be read.
bool GetBooleanPreference(const std::string& prefix, const std::string& key, bool* out);
bool GetIntegerPreference(const std::string& prefix, const std::string& key, int32_t* out);
