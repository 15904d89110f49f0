/*
 * Answers a counters request by looking its "method" up in a table of functions that share one
 * signature and write results or an "error" into the reply. The increment and reset methods, with
 * or without a trigger, go through one selection step that checks the names, picks the counters
 * and applies the trigger filter before anything is changed. The list is the only state they
 * share, and it is passed in by the caller.
 */
#include "counters/CountersCommand.h"

#include <map>

#include "core/CommandFailure.h"
#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "counters/CounterChanges.h"
#include "counters/CounterEdits.h"
#include "counters/CounterJson.h"
#include "counters/CounterList.h"

namespace {

using CounterMethod = void (*)(std::vector<Counter>& list, const json& request, json& reply);

// Names must all be strings, unless "all" makes them irrelevant.
void RequireCounterNames(const json& request) {
  bool all = false;
  if (ReadField(request, "all", &all) && all) return;
  // A missing "counters", or one that is not an array, is accepted here, because SelectCounters
  // treats it as a request without names.
  if (!HasKey(request, "counters") || !request.at("counters").is_array()) return;
  for (const auto& element : request.at("counters"))
    if (!element.is_string()) throw PayloadError("\"counters\" must hold counter names");
}

// Indices are used unchecked, so they must come from this same list with no change in between.
json NamesOf(const std::vector<Counter>& list, const CounterIndices& indices) {
  json names = json::array();
  for (std::size_t i : indices) names.push_back(list[i].name);
  return names;
}

// The list is taken as non-const, although it is only read, to fit the CounterMethod signature.
void List(std::vector<Counter>& list, const json&, json& reply) {
  reply["counters"] = NamesOf(list, AllCounterIndices(list));
}

void Standards(std::vector<Counter>& list, const json&, json& reply) {
  CounterIndices standard;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].standard) standard.push_back(i);
  reply["standardCounters"] = NamesOf(list, standard);
}

// Without names every counter is described; names that match nothing give an empty array and no
// error.
void GetProperties(std::vector<Counter>& list, const json& request, json& reply) {
  RequireCounterNames(request);
  json counters = json::array();
  for (std::size_t i : SelectCounters(list, request, true)) counters.push_back(CounterToJson(list[i]));
  reply["counters"] = counters;
}

void SetProperties(std::vector<Counter>& list, const json& request, json& reply) {
  // The protection flags are settled when a counter is added: a change must
  // not make a built-in counter removable.
  json fields = request;
  // The erasing is done on a copy, so the caller's request keeps its fields; erasing an absent key
  // does nothing.
  fields.erase("builtin");
  fields.erase("erasable");
  if (!SetCounterProperties(list, fields)) reply["error"] = "Can't set counter properties";
}

using TriggerFilter = CounterIndices (*)(const std::vector<Counter>& list, const CounterIndices& indices,
                                         const json& request);

// The counters a change applies to; empty with "error" set when the names
// match no counter. A trigger filter that leaves nothing is no failure.
CounterIndices ChangeSelection(const std::vector<Counter>& list, const json& request, TriggerFilter filter,
                               json& reply) {
  RequireCounterNames(request);
  const CounterIndices selection = SelectCounters(list, request, true);
  // Tested before the filter runs, so that only unmatched names, or an empty list, count as an
  // error.
  if (selection.empty()) {
    reply["error"] = "Can't read counters";
    return selection;
  }
  // A null filter means the method has no trigger stage.
  return filter ? filter(list, selection, request) : selection;
}

// After a selection error the indices are empty, so the change call that follows names no counter
// and the error stays in the reply.
void IncrementSelection(std::vector<Counter>& list, const json& request, TriggerFilter filter, json& reply) {
  const CounterIndices selection = ChangeSelection(list, request, filter, reply);
  int32_t step = 0;
  // The branch depends on whether the field was read, not on its value, so an explicit 0 is passed
  // on as a step of 0 and does not fall back to the plain increment.
  if (ReadField(request, "incrementBy", &step))
    IncrementCountersBy(list, selection, step);
  else
    IncrementCounters(list, selection);
}

void ResetSelection(std::vector<Counter>& list, const json& request, TriggerFilter filter, json& reply) {
  const CounterIndices selection = ChangeSelection(list, request, filter, reply);
  int32_t value = 0;
  // As with the step, a "value" of 0 that was read sets the counters to 0, while a request without
  // it takes the ResetCounters path.
  if (ReadField(request, "value", &value))
    SetCountersValue(list, selection, value);
  else
    ResetCounters(list, selection);
}

void Increment(std::vector<Counter>& list, const json& request, json& reply) {
  IncrementSelection(list, request, nullptr, reply);
}

// On the default list the trigger "File" is normalised to "file" and selects file, row_file and
// running_file. Without a trigger word the filter passes everything, so the call then acts like
// Increment.
void TriggerIncrement(std::vector<Counter>& list, const json& request, json& reply) {
  IncrementSelection(list, request, FilterByIncrementTrigger, reply);
}

void Reset(std::vector<Counter>& list, const json& request, json& reply) {
  ResetSelection(list, request, nullptr, reply);
}

// On the default list the trigger "export" selects artboard, row_file and job.
void TriggerReset(std::vector<Counter>& list, const json& request, json& reply) {
  ResetSelection(list, request, FilterByResetTrigger, reply);
}

void Add(std::vector<Counter>& list, const json& request, json& reply) {
  if (!AddCounter(list, request)) reply["error"] = "Can't add a counter";
}

void Remove(std::vector<Counter>& list, const json& request, json& reply) {
  // Malformed names throw here, before RemoveCounters can change the list.
  RequireCounterNames(request);
  if (!RemoveCounters(list, request)) reply["error"] = "Can't remove counters";
}

// Request fields are ignored: the full list is replaced whatever names are given.
void HardReset(std::vector<Counter>& list, const json&, json&) { ResetCountersToDefaults(list); }

// The table is built on the first call and kept. Lookup is exact, so method names are
// case-sensitive, unlike counter names.
const std::map<std::string, CounterMethod>& Methods() {
  static const std::map<std::string, CounterMethod> kMethods = {
      {"list", List},
      {"standards", Standards},
      {"getProperties", GetProperties},
      {"setProperties", SetProperties},
      {"increment", Increment},
      {"triggerIncrement", TriggerIncrement},
      {"reset", Reset},
      {"triggerReset", TriggerReset},
      {"add", Add},
      {"remove", Remove},
      {"hardReset", HardReset},
  };
  return kMethods;
}

}  // namespace

std::string CountersCommand(std::vector<Counter>& counterList, const std::string& payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("counters", request);
  const auto method = ReadStrictString(request, "method");
  if (!method) {
    reply["error"] = "No method found";
    return DumpReply(reply);
  }
  // Written before the lookup, so the reply to an unknown method still says which one was asked
  // for.
  reply["method"] = *method;
  const auto found = Methods().find(*method);
  if (found == Methods().end())
    reply["error"] = "Unknown method";
  else
    found->second(counterList, request, reply);
  return DumpReply(reply);
}
