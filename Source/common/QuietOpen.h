#pragma once
// Every document open is quiet: the dialog-suppressing preferences are set
// and user interaction is off while the host opens, and both are restored
// afterwards whether the open worked or not.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suites/AITypes.h"

using BooleanPreferences = std::map<std::string, bool>;

// True only when the preference is defined and the value was stored.
bool SetBooleanPreferenceIfDefined(const std::string& prefix, const std::string& name, bool value);
// The current values of the names the host defines (empty prefix).
BooleanPreferences ReadBooleanPreferences(const std::vector<std::string>& names);
// True when at least one was set.
bool WriteBooleanPreferences(const BooleanPreferences& values);
// Sets the wanted values of the preferences the host defines and answers
// their previous values.
BooleanPreferences OverrideBooleanPreferences(const BooleanPreferences& wanted);

// Runs `open` with the preferences overridden and interaction level -1;
// afterwards the level is 2 and the preferences are as before.
AIErr QuietOpen(const std::function<AIErr()>& open);

// Runs a host write with interaction level -1, then sets it to 2.
AIErr WithoutInteraction(const std::function<AIErr()>& write);
