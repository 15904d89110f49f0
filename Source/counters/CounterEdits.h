#pragma once
// Adding, changing and removing counters. Each answers whether it did what
// was asked; a false answer changes nothing. Fields past the limits
// (a "padding" above 255) are refused.
#include <vector>

#include <nlohmann/json.hpp>

#include "counters/Counter.h"
#include "counters/CounterList.h"

// Appends a counter named by the request's "name" with the fields the request
// gives (including "builtin" and "erasable"); false for a missing name, one
// that normalises to nothing or one already in use.
bool AddCounter(std::vector<Counter>& list, const nlohmann::json& request);

// Changes the counter named by "counter" (else "name") with the fields the
// request gives and renames it to "newName" when given. When no such counter
// exists, creates one under "newName" instead; false without "newName".
// The new name is not checked against the names already in use.
bool SetCounterProperties(std::vector<Counter>& list, const nlohmann::json& request);

// Changes the counter named by "counter" (else "name") with the fields the
// request gives; false when it names no counter.
bool UpdateCounter(std::vector<Counter>& list, const nlohmann::json& request);

// Removes the erasable counters that "counters" names, or with "all": true
// every erasable counter that is not built-in; false when nothing was
// selected (true even when no selected counter could be removed).
bool RemoveCounters(std::vector<Counter>& list, const nlohmann::json& request);

// Removes the listed counters that are neither built-in nor protected.
void RemoveCountersAt(std::vector<Counter>& list, const CounterIndices& indices);
