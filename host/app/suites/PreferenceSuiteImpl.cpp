/*
 * Gives typed access to the application's preferences, each addressed by a prefix and a key. The
 * two getters share one template, which checks the stored type; the setters store exactly the
 * types those getters ask for. A null prefix counts as an empty one throughout, while a null key
 * is refused.
 */
#include "suites/PreferenceSuite.h"

#include <variant>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Building a std::string from a null pointer is undefined behaviour, so null becomes an empty
// string first.
std::string Prefix(const char* prefix) { return prefix ? prefix : ""; }

AIErr PreferenceExists(const char* prefix, const char* key, AIBoolean* exists) {
  HOST_FAULT(kAIPreferenceSuite, "PreferenceExists");
  if (key == nullptr || exists == nullptr) return kBadParameterErr;
  *exists = App().Prefs().Exists(Prefix(prefix), key);
  return kNoErr;
}

// T is the type held in the store and Out the caller's type. Nothing is converted between kinds:
// an integer read as a boolean gives kBadParameterErr, while an absent key gives kNotFoundErr. In
// both cases the output keeps its old value, so a caller can preset a default.
template <typename T, typename Out>
AIErr Get(const char* function, const char* prefix, const char* key, Out* value) {
  HOST_FAULT(kAIPreferenceSuite, function);
  if (key == nullptr || value == nullptr) return kBadParameterErr;
  const Preferences::Value* stored = App().Prefs().Find(Prefix(prefix), key);
  if (stored == nullptr) return kNotFoundErr;
  if (!std::holds_alternative<T>(*stored)) return kBadParameterErr;
  *value = static_cast<Out>(std::get<T>(*stored));
  return kNoErr;
}

AIErr GetBooleanPreference(const char* prefix, const char* key, AIBoolean* value) {
  return Get<bool>("GetBooleanPreference", prefix, key, value);
}

AIErr GetIntegerPreference(const char* prefix, const char* key, ai_int32* value) {
  return Get<int32_t>("GetIntegerPreference", prefix, key, value);
}

AIErr PutBooleanPreference(const char* prefix, const char* key, AIBoolean value) {
  HOST_FAULT(kAIPreferenceSuite, "PutBooleanPreference");
  if (key == nullptr) return kBadParameterErr;
  // The comparison yields a real bool, which is the type GetBooleanPreference looks for. It also
  // folds each nonzero AIBoolean to true.
  App().Prefs().Set(Prefix(prefix), key, value != 0);
  App().Log(std::string("PutBooleanPreference ") + key + (value != 0 ? " 1" : " 0"));
  return kNoErr;
}

AIErr PutIntegerPreference(const char* prefix, const char* key, ai_int32 value) {
  HOST_FAULT(kAIPreferenceSuite, "PutIntegerPreference");
  if (key == nullptr) return kBadParameterErr;
  App().Prefs().Set(Prefix(prefix), key, value);
  return kNoErr;
}

AIErr RemovePreference(const char* prefix, const char* key) {
  HOST_FAULT(kAIPreferenceSuite, "RemovePreference");
  if (key == nullptr) return kBadParameterErr;
  // Removing a key that is not there is reported as kNotFoundErr, so a second removal in a row
  // fails.
  return App().Prefs().Remove(Prefix(prefix), key) ? kNoErr : kNotFoundErr;
}

const AIPreferenceSuite kSuite = {
    .PreferenceExists = PreferenceExists,
    .GetBooleanPreference = GetBooleanPreference,
    .PutBooleanPreference = PutBooleanPreference,
    .GetIntegerPreference = GetIntegerPreference,
    .PutIntegerPreference = PutIntegerPreference,
    .RemovePreference = RemovePreference,
};

}  // namespace

void PublishPreferenceSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kSuite);
}

}  // namespace hostapp
