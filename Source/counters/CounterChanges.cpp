/*
 * Applies one change to several counters, chosen by index, by a request or by a trigger word. The
 * selecting functions yield indices into the list, and ChangeEach then applies the change, so the
 * list must not be reordered in between.
 */
#include "counters/CounterChanges.h"

namespace {

template <typename Change>
void ChangeEach(std::vector<Counter>& list, const CounterIndices& indices, Change change) {
  for (std::size_t i : indices)
    if (i < list.size()) change(list[i]);
}

}  // namespace

void IncrementCounters(std::vector<Counter>& list, const CounterIndices& indices) {
  ChangeEach(list, indices, [](Counter& c) { c.Increment(); });
}

void IncrementCountersBy(std::vector<Counter>& list, const CounterIndices& indices, int32_t n) {
  ChangeEach(list, indices, [n](Counter& c) { c.IncrementBy(n); });
}

void ResetCounters(std::vector<Counter>& list, const CounterIndices& indices) {
  ChangeEach(list, indices, [](Counter& c) { c.Reset(); });
}

void SetCountersValue(std::vector<Counter>& list, const CounterIndices& indices, int32_t value) {
  ChangeEach(list, indices, [value](Counter& c) { c.SetCount(value); });
}

// Selection is left to SelectCounters; its result goes straight to the increment.
void IncrementSelectedCounters(std::vector<Counter>& list, const nlohmann::json& request) {
  IncrementCounters(list, SelectCounters(list, request, false));
}

void IncrementCountersByTrigger(std::vector<Counter>& list, const std::string& word) {
  IncrementCounters(list, CountersWithIncrementTrigger(list, word));
}

void ResetCountersByTrigger(std::vector<Counter>& list, const std::string& word) {
  ResetCounters(list, CountersWithResetTrigger(list, word));
}

// With both triggers on one word, a counter at 5 with start 1 and step 1 ends at 2; the reverse
// order would leave it at 1.
void ApplyCounterTrigger(std::vector<Counter>& list, const std::string& word) {
  ResetCountersByTrigger(list, word);
  IncrementCountersByTrigger(list, word);
}
