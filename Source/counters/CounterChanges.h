#pragma once
// Changing the counts of listed counters, and the trigger events the export
// raises ("export", "job", "file", "artboard"). An index past the end of the
// list is skipped; an index listed twice is changed twice.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "counters/Counter.h"
#include "counters/CounterList.h"

void IncrementCounters(std::vector<Counter>& list, const CounterIndices& indices);
void IncrementCountersBy(std::vector<Counter>& list, const CounterIndices& indices, int32_t n);
void ResetCounters(std::vector<Counter>& list, const CounterIndices& indices);
void SetCountersValue(std::vector<Counter>& list, const CounterIndices& indices, int32_t value);

// Increments the counters that the request's "all" / "counters" name; none
// when it names none.
void IncrementSelectedCounters(std::vector<Counter>& list, const nlohmann::json& request);

void IncrementCountersByTrigger(std::vector<Counter>& list, const std::string& word);
void ResetCountersByTrigger(std::vector<Counter>& list, const std::string& word);
// One trigger event: the counters it resets are reset first, then the
// counters it increments are incremented.
void ApplyCounterTrigger(std::vector<Counter>& list, const std::string& word);
