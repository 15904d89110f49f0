/*
 * Turns one command object of a file-name template into text through a table lookup.
 * EvaluateNameCommand finds the row whose name equals the command's, runs its evaluator, then
 * applies the casing and path steps that the row's flags ask for. Numeric options pass through
 * ReadTemplateWidth, which refuses large values before a string is built from them. The caller's
 * counter list is handed on by the counter row alone, so the other rows can't change it.
 */
#include "export/TemplateCommands.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/DocumentSpecs.h"
#include "common/Units.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "export/NameCasing.h"
#include "export/NameSafety.h"
#include "os/SystemNames.h"

namespace {

using nlohmann::json;

constexpr int32_t kMaxTemplateWidth = 255;

using Evaluator = std::string (*)(const json& command, const json& item, CounterList& counters);

struct NameCommand {
  std::string_view name;
  Evaluator evaluate;
  bool casing;        // takes "casing" and "delimiter"
  bool documentData;  // a text from the document or the system, made path-safe
};

// The paired width and height rows call one function, which reads "command" again to choose the
// side, so a renamed row needs the same change there.
const std::array<NameCommand, 16> kNameCommands = {{
    {"artboard_name", [](const json&, const json& item, CounterList&) { return ArtboardNameCommand(item); }, true,
     true},
    {"artboard_number", [](const json& c, const json& item, CounterList&) { return ArtboardNumberText(c, item); },
     false, false},
    {"artboard_width", [](const json& c, const json& item, CounterList&) { return ArtboardSizeCommand(c, item); },
     false, false},
    {"artboard_height", [](const json& c, const json& item, CounterList&) { return ArtboardSizeCommand(c, item); },
     false, false},
    {"art_width", [](const json& c, const json& item, CounterList&) { return ArtSizeCommand(c, item); }, false,
     false},
    {"art_height", [](const json& c, const json& item, CounterList&) { return ArtSizeCommand(c, item); }, false,
     false},
    {"resolution", [](const json& c, const json& item, CounterList&) { return ResolutionCommand(c, item); }, false,
     false},
    {"ruler_unit", [](const json&, const json&, CounterList&) { return RulerUnitName(); }, true, false},
    {"color_space", [](const json&, const json&, CounterList&) { return GetDocumentColorModelName(); }, true, false},
    {"user_name", [](const json&, const json&, CounterList&) { return UserName(); }, true, true},
    {"computer_name", [](const json&, const json&, CounterList&) { return ComputerName(); }, true, true},
    {"time_stamp", nullptr, false, false},
    {"date", nullptr, false, false},
    {"time", nullptr, false, false},
    {"counter", [](const json& c, const json& item, CounterList& counters) { return CounterCommand(c, item, counters); },
     false, false},
    {"file_format", [](const json&, const json& item, CounterList&) { return FileFormatCommand(item); }, true, false},
}};

}  // namespace

std::string ZeroFilled(int64_t value, int32_t width) {
  std::string digits = std::to_string(value);
  // The size test comes first because width - digits.size() would wrap around for a text that is
  // already long enough: 1234 at width 3 stays "1234", while 7 at width 3 becomes "007".
  if (width > 0 && digits.size() < static_cast<size_t>(width)) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Only the upper limit is checked; a negative number passes through, and the callers decide what
// it means.
std::optional<int32_t> ReadTemplateWidth(const json& object, const std::string& key) {
  const std::optional<int32_t> width = ReadStrictInt(object, key);
  if (width && *width > kMaxTemplateWidth) throw PayloadError("\"" + key + "\" must be at most 255");
  return width;
}

// The width is read before the number is checked, so a bad "artboardNumberLength" throws even for
// an item that has no artboard.
std::string ArtboardNumberText(json command, json item) {
  const std::optional<int32_t> number = ReadStrictInt(item, "artboardNumber");
  const int32_t width = ReadTemplateWidth(command, "artboardNumberLength").value_or(0);
  if (!number || *number < 0) return {};
  // Items count artboards from 0 and names from 1: number 4 with length 3 prints "005". The sum is
  // made in 64 bits, so the largest int32 doesn't overflow.
  return ZeroFilled(static_cast<int64_t>(*number) + 1, width);
}

std::string ArtboardNameCommand(json item) { return ReadStrictString(item, "artboardName").value_or(""); }

std::string FileFormatCommand(json item) { return ReadStrictString(item, "fileFormat").value_or(""); }

std::string UserName() {
  std::string name;
  return hostos::GetUserName(name) ? name : std::string();
}

std::string ComputerName() {
  std::string name;
  return hostos::GetComputerName(name) ? name : std::string();
}

std::string EvaluateNameCommand(const json& command, const json& item, CounterList& counters) {
  const std::string name = ReadStrictString(command, "command").value_or("");
  for (const NameCommand& entry : kNameCommands) {
    if (entry.name != name) continue;
    // A row without an evaluator gives the empty text and skips the casing and path steps.
    if (entry.evaluate == nullptr) return {};
    std::string value = entry.evaluate(command, item, counters);
    if (entry.casing) value = ApplyCasingAndDelimiter(value, command);
    // Path safety comes last, so it also covers characters that the casing step brought in with
    // the delimiter.
    if (entry.documentData) value = PathSafeNamePart(value);
    return value;
  }
  return {};
}
