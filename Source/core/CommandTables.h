#pragma once
// The command tables of the script and batch roads.
#include <map>
#include <string>

#include "core/TeskUtilsPlugin.h"

struct EventProcessor {
  CommandHandler handler = nullptr;
  bool undoable = true;
};

using ScriptCommandTable = std::map<std::string, EventProcessor>;
using BatchCommandTable = std::map<std::string, CommandHandler>;

// Built on first use and kept for the life of the plug-in.
const ScriptCommandTable& GetScriptCommandTable();
// Built afresh for every batch.
BatchCommandTable BuildBatchCommandTable();
