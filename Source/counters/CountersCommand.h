#pragma once
// The "counters" command: lists and changes the plug-in's counter list.
#include <string>
#include <vector>

#include "counters/Counter.h"

// Answers the reply text. A payload that is not JSON, a "uid" or "method"
// that is not a string, or a "counters" array holding something other than
// names throws PayloadError (nothing changed); the entry points turn it into
// the failure reply.
std::string CountersCommand(std::vector<Counter>& counterList, const std::string& payload);
