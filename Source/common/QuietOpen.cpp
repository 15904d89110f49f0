/*
 * Runs host opens and writes with user interaction switched off. QuietOpen also overrides the
 * preferences listed in DialogSuppressionPreferences: OverrideBooleanPreferences reads the current
 * values, writes the wanted ones and hands the old ones back for the scope to keep. The scope
 * objects do the restoring in their destructors, so it also happens when the callback throws and
 * the exception is caught further up.
 */
#include "common/QuietOpen.h"

#include "core/ConstantTables.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"

bool SetBooleanPreferenceIfDefined(const std::string& prefix, const std::string& name, bool value) {
  AIBoolean exists = false;
  if (sAIPreference->PreferenceExists(CStrOrNull(prefix), name.c_str(), &exists) != kNoErr || !exists) return false;
  return sAIPreference->PutBooleanPreference(CStrOrNull(prefix), name.c_str(), value) == kNoErr;
}

BooleanPreferences ReadBooleanPreferences(const std::vector<std::string>& names) {
  BooleanPreferences values;
  for (const std::string& name : names) {
    bool value = false;
    // A name that can't be read gets no entry, so a later write of this map leaves it alone.
    if (GetBooleanPreference("", name, &value)) values[name] = value;
  }
  return values;
}

bool WriteBooleanPreferences(const BooleanPreferences& values) {
  bool any = false;
  for (const auto& [name, value] : values) {
    if (SetBooleanPreferenceIfDefined("", name, value)) any = true;
  }
  return any;
}

BooleanPreferences OverrideBooleanPreferences(const BooleanPreferences& wanted) {
  std::vector<std::string> names;
  for (const auto& entry : wanted) names.push_back(entry.first);
  BooleanPreferences previous = ReadBooleanPreferences(names);
  BooleanPreferences overriding;
  // Only names just read are overridden, so each changed preference has a previous value to go
  // back to. The at() finds its key because the names came from `wanted`.
  for (const auto& entry : previous) overriding[entry.first] = wanted.at(entry.first);
  WriteBooleanPreferences(overriding);
  return previous;
}

namespace {

// Level 2 and the saved preferences come back however the open ends.
class QuietScope {
 public:
  // The old values are saved and overridden in the initializer, before interaction goes off.
  QuietScope() : previous_(OverrideBooleanPreferences(DialogSuppressionPreferences)) {
    sASUserInteraction->SetInteractionAllowed(kASInteractWithNone);
  }
  ~QuietScope() {
    sASUserInteraction->SetInteractionAllowed(kASInteractWithAll);
    WriteBooleanPreferences(previous_);
  }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  BooleanPreferences previous_;
};

class NoInteractionScope {
 public:
  NoInteractionScope() { sASUserInteraction->SetInteractionAllowed(kASInteractWithNone); }
  ~NoInteractionScope() { sASUserInteraction->SetInteractionAllowed(kASInteractWithAll); }
  NoInteractionScope(const NoInteractionScope&) = delete;
  NoInteractionScope& operator=(const NoInteractionScope&) = delete;
};

}  // namespace

AIErr QuietOpen(const std::function<AIErr()>& open) {
  QuietScope scope;
  // The callback has finished before the scope's destructor restores the settings.
  return open();
}

AIErr WithoutInteraction(const std::function<AIErr()>& write) {
  NoInteractionScope scope;
  return write();
}
