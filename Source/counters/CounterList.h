#pragma once
// The plug-in's ordered list of counters: its built-in start state, lookup by
// name and the ways a request picks counters. Counters are addressed by
// position; names and trigger words are normalised before comparison.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "counters/Counter.h"

using CounterIndices = std::vector<std::size_t>;

inline constexpr std::size_t kCounterNotFound = std::numeric_limits<std::size_t>::max();

// The seven built-in counters: artboard, file, row_file, running_file,
// template_file, job, export.
std::vector<Counter> DefaultCounters();
// Added counters are gone and the built-in ones are back at their defaults.
void ResetCountersToDefaults(std::vector<Counter>& list);

// Index of the first counter bearing the normalised key, else kCounterNotFound.
std::size_t FindCounter(const std::vector<Counter>& list, const std::string& key);

CounterIndices AllCounterIndices(const std::vector<Counter>& list);
// Counters that are not built-in.
CounterIndices UserCounterIndices(const std::vector<Counter>& list);
CounterIndices CountersWithIncrementTrigger(const std::vector<Counter>& list, const std::string& word);
CounterIndices CountersWithResetTrigger(const std::vector<Counter>& list, const std::string& word);

// "all": true picks every counter; else the names of a "counters" array pick
// those counters in list order (elements that are not strings are ignored).
// Without names the result is every counter when allWhenNone, else nothing;
// names that match nothing give nothing either way.
CounterIndices SelectCounters(const std::vector<Counter>& list, const nlohmann::json& request, bool allWhenNone);

// Narrow indices to the counters whose trigger equals the request's
// "incrementTrigger" / "resetTrigger"; without a non-empty string there the
// indices come back unchanged.
CounterIndices FilterByIncrementTrigger(const std::vector<Counter>& list, const CounterIndices& indices,
                                        const nlohmann::json& request);
CounterIndices FilterByResetTrigger(const std::vector<Counter>& list, const CounterIndices& indices,
                                    const nlohmann::json& request);
