/*
 * Builds the default counter list and turns names, trigger words and request fields into positions
 * in a list. A request is resolved in two stages: SelectCounters picks the indices, then a trigger
 * filter may narrow them, and both keep list order. Only the searched word is normalised here;
 * stored names and triggers are compared as they stand. Indices are plain positions, so they hold
 * only until the list is reordered or loses an element.
 */
#include "counters/CounterList.h"

#include <set>

#include "core/JsonFields.h"
#include "counters/CounterKey.h"

namespace {

const char* const kBuiltinCounterNames[] = {"artboard",      "file", "row_file", "running_file",
                                            "template_file", "job",  "export"};

// The per-file counters all count files; every other counter counts its own event.
std::string BuiltinIncrementTrigger(const std::string& name) {
  return name == "row_file" || name == "running_file" ? "file" : name;
}

// Counters that keep running across exports are only reset by hand.
std::string BuiltinResetTrigger(const std::string& name) {
  // artboard, row_file and job are not in the set, so their reset word is "export"; the export
  // counter itself is reset by hand.
  static const std::set<std::string> kManualReset = {"file", "running_file", "template_file", "export"};
  return kManualReset.count(name) ? "manual" : "export";
}

template <typename Keep>
CounterIndices IndicesWhere(const std::vector<Counter>& list, Keep keep) {
  CounterIndices indices;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (keep(list[i])) indices.push_back(i);
  return indices;
}

// The member pointer picks which trigger field is compared, so both public filters share this body
// and differ only in the JSON key and the field they pass.
CounterIndices FilterByTrigger(const std::vector<Counter>& list, const CounterIndices& indices,
                               const nlohmann::json& request, const char* key, std::string Counter::*trigger) {
  std::string word;
  // No word means no filtering, which is not the same as a word that matches nothing: that one
  // leaves an empty result.
  if (!ReadField(request, key, &word) || word.empty()) return indices;
  word = NormalizeCounterKey(word);
  CounterIndices kept;
  // An index past the end of the list is dropped instead of being read.
  for (std::size_t i : indices)
    if (i < list.size() && list[i].*trigger == word) kept.push_back(i);
  return kept;
}

}  // namespace

std::vector<Counter> DefaultCounters() {
  std::vector<Counter> list;
  for (const char* name : kBuiltinCounterNames) {
    // A name repeated in the table is added once, which keeps names unique for lookup by name.
    if (FindCounter(list, name) != kCounterNotFound) continue;
    Counter counter;
    counter.name = name;
    counter.incrementTrigger = BuiltinIncrementTrigger(name);
    counter.resetTrigger = BuiltinResetTrigger(name);
    counter.builtin = true;
    counter.erasable = false;
    list.push_back(counter);
  }
  return list;
}

// The whole vector is replaced, so indices and element references taken earlier must not be used
// afterwards.
void ResetCountersToDefaults(std::vector<Counter>& list) { list = DefaultCounters(); }

std::size_t FindCounter(const std::vector<Counter>& list, const std::string& key) {
  const std::string name = NormalizeCounterKey(key);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return i;
  return kCounterNotFound;
}

CounterIndices AllCounterIndices(const std::vector<Counter>& list) {
  return IndicesWhere(list, [](const Counter&) { return true; });
}

CounterIndices UserCounterIndices(const std::vector<Counter>& list) {
  return IndicesWhere(list, [](const Counter& c) { return !c.builtin; });
}

CounterIndices CountersWithIncrementTrigger(const std::vector<Counter>& list, const std::string& word) {
  const std::string trigger = NormalizeCounterKey(word);
  return IndicesWhere(list, [&](const Counter& c) { return c.incrementTrigger == trigger; });
}

CounterIndices CountersWithResetTrigger(const std::vector<Counter>& list, const std::string& word) {
  const std::string trigger = NormalizeCounterKey(word);
  return IndicesWhere(list, [&](const Counter& c) { return c.resetTrigger == trigger; });
}

CounterIndices SelectCounters(const std::vector<Counter>& list, const nlohmann::json& request, bool allWhenNone) {
  bool all = false;
  if (ReadField(request, "all", &all) && all) return AllCounterIndices(list);

  // A set makes repeated names harmless and drops the order of the request; the result follows the
  // list.
  std::set<std::string> names;
  // HasKey comes first because at() throws on a missing key.
  if (HasKey(request, "counters") && request.at("counters").is_array())
    for (const auto& element : request.at("counters"))
      if (element.is_string()) names.insert(NormalizeCounterKey(element.get<std::string>()));

  // The test is on usable names: [5] leaves the set empty and allWhenNone decides, while [""]
  // stores one empty key and goes on to the name match.
  if (names.empty()) return allWhenNone ? AllCounterIndices(list) : CounterIndices{};
  return IndicesWhere(list, [&](const Counter& c) { return names.count(c.name) > 0; });
}

CounterIndices FilterByIncrementTrigger(const std::vector<Counter>& list, const CounterIndices& indices,
                                        const nlohmann::json& request) {
  return FilterByTrigger(list, indices, request, "incrementTrigger", &Counter::incrementTrigger);
}

CounterIndices FilterByResetTrigger(const std::vector<Counter>& list, const CounterIndices& indices,
                                    const nlohmann::json& request) {
  return FilterByTrigger(list, indices, request, "resetTrigger", &Counter::resetTrigger);
}
