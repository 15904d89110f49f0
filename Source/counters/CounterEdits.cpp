/*
 * Edits the counter list from JSON requests. The adding and changing functions check the limits
 * before touching anything, then find the counter by its normalised key and let ReadCounterFields
 * copy the given fields. Removal gathers indices first and leaves the erasing to RemoveCountersAt,
 * which guards protected counters.
 */
#include "counters/CounterEdits.h"

#include <set>
#include <string>

#include "core/JsonFields.h"
#include "counters/CounterJson.h"
#include "counters/CounterKey.h"

namespace {

// The counter a change addresses: "counter", or "name" when "counter" gives
// no non-empty string; normalised.
std::string AddressedCounterKey(const nlohmann::json& request) {
  std::string key;
  // An empty "counter" counts as absent, so the panel may send it blank and still address by
  // "name".
  if (!ReadField(request, "counter", &key) || key.empty()) {
    key.clear();
    ReadField(request, "name", &key);
  }
  return NormalizeCounterKey(key);
}

}  // namespace

bool AddCounter(std::vector<Counter>& list, const nlohmann::json& request) {
  if (!CounterFieldsWithinLimits(request)) return false;
  std::string name;
  if (!ReadField(request, "name", &name)) return false;
  // A name such as "-" normalises to nothing; a nameless counter could never
  // be addressed again.
  name = NormalizeCounterKey(name);
  if (name.empty() || FindCounter(list, name) != kCounterNotFound) return false;
  Counter counter;
  counter.name = name;
  // Doesn't read "name", so the normalised name set above stays.
  ReadCounterFields(counter, request);
  list.push_back(counter);
  return true;
}

bool SetCounterProperties(std::vector<Counter>& list, const nlohmann::json& request) {
  if (!CounterFieldsWithinLimits(request)) return false;
  const std::string key = AddressedCounterKey(request);
  std::string newName;
  ReadField(request, "newName", &newName);
  newName = NormalizeCounterKey(newName);

  // An empty key skips the search, and the request can then only create a counter.
  const std::size_t found = key.empty() ? kCounterNotFound : FindCounter(list, key);
  if (found != kCounterNotFound) {
    ReadCounterFields(list[found], request);
    if (!newName.empty()) list[found].name = newName;
    return true;
  }
  // Nothing was found, so the request now needs a new name to create a counter; the old key isn't
  // used for it.
  if (newName.empty()) return false;
  Counter counter;
  ReadCounterFields(counter, request);
  counter.name = newName;
  list.push_back(counter);
  return true;
}

bool UpdateCounter(std::vector<Counter>& list, const nlohmann::json& request) {
  if (!CounterFieldsWithinLimits(request)) return false;
  const std::string key = AddressedCounterKey(request);
  if (key.empty()) return false;
  const std::size_t found = FindCounter(list, key);
  if (found == kCounterNotFound) return false;
  ReadCounterFields(list[found], request);
  return true;
}

bool RemoveCounters(std::vector<Counter>& list, const nlohmann::json& request) {
  CounterIndices selection = SelectCounters(list, request, false);
  bool all = false;
  // A true "all" replaces the selection made above with the user's counters.
  if (ReadField(request, "all", &all) && all) selection = UserCounterIndices(list);
  if (selection.empty()) return false;
  RemoveCountersAt(list, selection);
  return true;
}

void RemoveCountersAt(std::vector<Counter>& list, const CounterIndices& indices) {
  // The set sorts the indices and drops repeats. With 1, 3, 1 it erases 3 and then 1; a second
  // visit to 1 would hit the counter that had moved into its place.
  const std::set<std::size_t> unique(indices.begin(), indices.end());
  // From the top down, so the indices still to visit stay valid.
  for (auto it = unique.rbegin(); it != unique.rend(); ++it) {
    const std::size_t i = *it;
    if (i < list.size() && !list[i].builtin && list[i].erasable)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
