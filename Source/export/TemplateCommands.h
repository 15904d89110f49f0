#pragma once
// The commands of file-name templates, such as {"command": "artboard_number",
// "artboardNumberLength": 3}: each turns a command object and the export
// item into a text, the empty text when it has no value. Item members and
// options read strictly throw PayloadError for a value of the wrong type,
// and widths and decimal places above 255 are refused the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "counters/Counter.h"

using CounterList = std::vector<Counter>;

std::string ArtboardNumberText(nlohmann::json command, nlohmann::json item);
// "artboard_width"/"artboard_height" of the item's artboard and the item's
// "resolution", in the command's "unit" with its "decimalPlaces".
std::string ArtboardSizeCommand(nlohmann::json command, nlohmann::json item);
std::string ResolutionCommand(nlohmann::json command, nlohmann::json item);
// "art_width"/"art_height" of the item's export art, in geometric bounds or
// with "bounds": "visible" with strokes (options read leniently).
std::string ArtSizeCommand(nlohmann::json command, nlohmann::json item);
std::string ArtboardNameCommand(nlohmann::json item);
std::string FileFormatCommand(nlohmann::json item);
std::string UserName();
std::string ComputerName();
// A counter's value; "overrides" change the stored counter (or create it),
// "plus" and "padding" only what is printed.
std::string CounterCommand(nlohmann::json command, nlohmann::json item, CounterList& counters);

// The value of any command object by its "command" (a text; names are
// case-sensitive, unknown ones give the empty text), with "casing" and
// "delimiter" applied where the command takes them, and document data made
// safe for paths.
std::string EvaluateNameCommand(const nlohmann::json& command, const nlohmann::json& item, CounterList& counters);

// The decimal text of `value`, zero-filled on the left to `width`
// characters; a width of 0 or less adds nothing.
std::string ZeroFilled(int64_t value, int32_t width);

// The strict read of a width or decimal-places option: absent gives
// nothing, a value that is no number or above 255 throws PayloadError.
std::optional<int32_t> ReadTemplateWidth(const nlohmann::json& object, const std::string& key);
