/*
 * Walks a template element by element and turns it into a part list, then joins such a list into
 * one text. Commands are evaluated in list order, because one may change the counters that a later
 * one sees. Elements that are neither a text nor an object with a "command" are dropped.
 */
#include "export/NameTemplates.h"

#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "export/NameDateTime.h"

namespace {

using nlohmann::json;

bool IsCommand(const json& element) { return element.is_object() && element.contains("command"); }

}  // namespace

json ExpandNameTemplate(json item, const std::string& key, CounterList& counters) {
  json parts = json::array();
  if (!HasKey(item, key)) return parts;
  // The loop walks a copy, so its elements do not depend on `item`, which is also passed to each
  // command.
  const json templateValue = item.at(key);
  for (const json& element : templateValue) {
    if (element.is_string()) {
      parts.push_back(element);
      continue;
    }
    if (!IsCommand(element)) continue;
    const std::string value = EvaluateNameCommand(element, item, counters);
    if (value.empty()) parts.push_back(element);
    else parts.push_back(value);
  }
  return parts;
}

bool UsesArtboardCommand(const json& item, const std::string& key) {
  if (!HasKey(item, key)) return false;
  for (const json& element : item.at(key)) {
    if (!IsCommand(element)) continue;
    const std::string name = ReadStrictString(element, "command").value_or("");
    if (name == "artboard_name" || name == "artboard_number") return true;
  }
  return false;
}

std::string JoinNameParts(const json& item, const std::string& key) {
  if (!HasKey(item, key)) return {};
  std::string joined;
  for (const json& part : item.at(key)) {
    if (part.is_string()) {
      joined += part.get<std::string>();
    } else if (IsCommand(part)) {
      std::string name;
      ReadField(part, "command", &name);
      // At 14:25:30 the parts "a_", a "time" command without a format, and "_b" join to
      // "a_142530_b".
      if (name == "time_stamp" || name == "date" || name == "time") joined += DateTimeCommand(part);
    }
  }
  return joined;
}
