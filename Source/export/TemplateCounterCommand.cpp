// The "counter" command of file-name templates.
#include "core/CommandFailure.h"
#include "core/JsonFields.h"
#include "counters/CounterEdits.h"
#include "counters/CounterJson.h"
#include "counters/CounterList.h"
#include "export/TemplateCommands.h"

namespace {

using nlohmann::json;

// The stored counter the command names, after its "overrides"; kCounterNotFound
// when it names none or the counter can't be made.
size_t PrepareCounter(const json& command, CounterList& counters) {
  // A missing "overrides" becomes a null value, which the code below tests for. The padding check
  // runs before a counter is touched, so a refused width leaves the list as it was.
  const json overrides = HasKey(command, "overrides") ? command.at("overrides") : json();
  // A stored width reaches every later print of the counter: it has the
  // command's own limit.
  if (HasKey(overrides, "padding") && overrides.at("padding").is_number()) ReadTemplateWidth(overrides, "padding");

  std::string name;
  // The command's own "name" goes before one in "overrides". If no stored counter has it, the
  // command ends here; a counter is created only on the path below, where "overrides" gives the
  // name.
  if (ReadField(command, "name", &name)) {
    const size_t index = FindCounter(counters, name);
    if (index == kCounterNotFound) return kCounterNotFound;
    if (!overrides.is_null()) ReadCounterFields(counters[index], overrides);
    return index;
  }
  std::string overrideName;
  if (!ReadField(overrides, "name", &overrideName)) return kCounterNotFound;
  const bool changed = FindCounter(counters, overrideName) != kCounterNotFound ? UpdateCounter(counters, overrides)
                                                                                  : AddCounter(counters, overrides);
  if (!changed) return kCounterNotFound;
  // The name is looked up again because a counter that was just added had no index before.
  return FindCounter(counters, overrideName);
}

// The extra amount is a number or the text "artboards", which takes the item's
// "documentArtboardsQuantity"; other texts and types add nothing.
int32_t PlusOf(const json& command, const json& item) {
  if (!HasKey(command, "plus")) return 0;
  const json& plus = command.at("plus");
  int32_t value = 0;
  if (plus.is_number()) {
    JsonToInt32(plus, &value);
  } else if (plus.is_string() && plus.get<std::string>() == "artboards") {
    ReadField(item, "documentArtboardsQuantity", &value);
  }
  return value;
}

}  // namespace

std::string CounterCommand(json command, json item, CounterList& counters) {
  const size_t index = PrepareCounter(command, counters);
  if (index == kCounterNotFound) return {};
  // Works on a copy, so "plus" and "padding" shape this one print while the stored counter keeps
  // what "overrides" gave it.
  Counter shown = counters[index];
  if (const int32_t plus = PlusOf(command, item); plus != 0) shown.IncrementBy(plus);
  // Padding that is not an integer is passed over instead of refused. A negative one keeps the
  // counter's own padding, and one above 255 throws.
  if (HasKey(command, "padding") && command.at("padding").is_number_integer()) {
    const std::optional<int32_t> padding = ReadTemplateWidth(command, "padding");
    if (padding && *padding >= 0) shown.padding = *padding;
  }
  return FormatCounterValue(shown);
}
