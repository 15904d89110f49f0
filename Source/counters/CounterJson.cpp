/*
 * Converts counters to JSON and reads their fields back, leaving the name to the callers. A
 * counter written by CounterToJson therefore needs its name restored separately.
 */
#include "counters/CounterJson.h"

#include <algorithm>

#include "core/JsonFields.h"
#include "core/RequestLimits.h"
#include "counters/CounterKey.h"

nlohmann::json CounterToJson(const Counter& counter) {
  return {
      {"name", counter.name},
      {"start", counter.start},
      {"incrementBy", counter.incrementBy},
      {"count", counter.count},
      {"incrementTrigger", counter.incrementTrigger},
      {"resetTrigger", counter.resetTrigger},
      {"padding", counter.padding},
      {"standard", counter.standard},
      {"builtin", counter.builtin},
      {"erasable", counter.erasable},
  };
}

// Each field is read on its own, so one of the wrong type doesn't stop the others from being
// applied.
void ReadCounterFields(Counter& counter, const nlohmann::json& fields) {
  ReadField(fields, "start", &counter.start);
  ReadField(fields, "incrementBy", &counter.incrementBy);
  ReadField(fields, "count", &counter.count);
  std::string trigger;
  // Read into a temporary first, so the stored trigger is replaced only by a normalised word.
  if (ReadField(fields, "incrementTrigger", &trigger)) counter.incrementTrigger = NormalizeCounterKey(trigger);
  if (ReadField(fields, "resetTrigger", &trigger)) counter.resetTrigger = NormalizeCounterKey(trigger);
  if (ReadField(fields, "padding", &counter.padding)) counter.padding = std::min(counter.padding, kMaxCounterPadding);
  ReadField(fields, "standard", &counter.standard);
  ReadField(fields, "builtin", &counter.builtin);
  ReadField(fields, "erasable", &counter.erasable);
}

// A missing or wrongly typed "padding" passes, since ReadCounterFields would leave the counter's
// own value in place.
bool CounterFieldsWithinLimits(const nlohmann::json& fields) {
  int32_t padding = 0;
  return !ReadField(fields, "padding", &padding) || padding <= kMaxCounterPadding;
}
