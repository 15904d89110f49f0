#pragma once
// The one part a template of a single command gives for an item: its text,
// or the command object itself when it gave none.
#include <nlohmann/json.hpp>

#include "counters/CounterList.h"
#include "export/NameTemplates.h"

inline nlohmann::json TemplatePart(const nlohmann::json& command, nlohmann::json item = nlohmann::json::object()) {
  item["fileName"] = nlohmann::json::array({command});
  CounterList counters = DefaultCounters();
  return ExpandNameTemplate(item, "fileName", counters).at(0);
}
