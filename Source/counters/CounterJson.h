#pragma once
// The JSON form of a counter: "name", "start", "incrementBy", "count",
// "incrementTrigger", "resetTrigger", "padding", "standard", "builtin",
// "erasable".
#include <nlohmann/json.hpp>

#include "counters/Counter.h"

// All ten keys.
nlohmann::json CounterToJson(const Counter& counter);

// Copies onto the counter every field the object gives with the right type
// (triggers normalised); keys that are absent or of another type keep the
// counter's value. "name" is not read here.
// A "padding" above kMaxCounterPadding is taken as that limit.
void ReadCounterFields(Counter& counter, const nlohmann::json& fields);

// False when the fields give a "padding" above kMaxCounterPadding, which
// the counter edits refuse.
bool CounterFieldsWithinLimits(const nlohmann::json& fields);
