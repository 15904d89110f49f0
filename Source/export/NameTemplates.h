#pragma once
// File-name templates: the "folderPath", "prefix", "fileName" and "suffix"
// of an export item are lists of literal texts and command objects. A
// template is expanded into a part list (texts, and the command objects that
// gave no text, kept for later), and a part list is joined into one text,
// which is when date and time commands are formatted.
//
// A template that is not an array is walked as a JSON container: a text is
// one element, null none, an object its member values in key order.
#include <string>

#include <nlohmann/json.hpp>

#include "export/TemplateCommands.h"

// The part list of the template under `key`; empty without the key. Counter
// commands may change the counters. Throws PayloadError for a template value
// of the wrong type (see TemplateCommands.h).
nlohmann::json ExpandNameTemplate(nlohmann::json item, const std::string& key, CounterList& counters);

// Whether the template under `key` holds an "artboard_name" or
// "artboard_number" command.
bool UsesArtboardCommand(const nlohmann::json& item, const std::string& key);

// The part list under `key` joined: texts as they are, date and time
// commands formatted now, everything else nothing.
std::string JoinNameParts(const nlohmann::json& item, const std::string& key);
