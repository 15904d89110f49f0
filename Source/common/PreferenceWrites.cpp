/*
 * Writes an integer preference only after the host confirms it exists; a failed lookup, a missing
 * preference and a failed write all give false.
 */
#include "common/PreferenceWrites.h"

#include "core/SharedUtilities.h"
#include "core/Suites.h"

bool SetIntegerPreference(const std::string& prefix, const std::string& key, int32_t value) {
  AIBoolean exists = false;
  if (sAIPreference->PreferenceExists(CStrOrNull(prefix), key.c_str(), &exists) != kNoErr || !exists) return false;
  return sAIPreference->PutIntegerPreference(CStrOrNull(prefix), key.c_str(), value) == kNoErr;
}
