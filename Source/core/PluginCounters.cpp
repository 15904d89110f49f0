// The "counters" command on the plug-in's counter list.
#include "core/TeskUtilsPlugin.h"
#include "counters/CountersCommand.h"

std::string TeskUtilsPlugin::Counters(std::string payload) { return CountersCommand(counterList, payload); }
