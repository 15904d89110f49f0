/*
 * Stateless helpers for text, rectangles and host preferences. The preference getters ask whether
 * the entry exists before they read it, so a stored false or 0 can be told from a missing entry.
 */
#include "core/SharedUtilities.h"

#include "core/Suites.h"

// The pointer belongs to the given string and is valid only while that string lives unchanged.
const char* CStrOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

std::string ToLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Compares the edges exactly, with no tolerance, so rectangles that differ only by rounding count
// as different.
bool RectEquals(const AIRealRect& a, const AIRealRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectNotEquals(const AIRealRect& a, const AIRealRect& b) { return !RectEquals(a, b); }

namespace {

// A failed query counts as absent, so both getters then return false without reading.
bool PreferenceExists(const std::string& prefix, const std::string& key) {
  AIBoolean exists = false;
  return sAIPreference->PreferenceExists(CStrOrNull(prefix), key.c_str(), &exists) == kNoErr && exists;
}

}  // namespace

bool GetBooleanPreference(const std::string& prefix, const std::string& key, bool* out) {
  if (!PreferenceExists(prefix, key)) return false;
  AIBoolean value = false;
  if (sAIPreference->GetBooleanPreference(CStrOrNull(prefix), key.c_str(), &value) != kNoErr) return false;
  *out = value == 1;
  return true;
}

bool GetIntegerPreference(const std::string& prefix, const std::string& key, int32_t* out) {
  if (!PreferenceExists(prefix, key)) return false;
  ai_int32 value = 0;
  if (sAIPreference->GetIntegerPreference(CStrOrNull(prefix), key.c_str(), &value) != kNoErr) return false;
  *out = value;
  return true;
}
