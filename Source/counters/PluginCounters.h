#pragma once
// The plug-in's counter list, made with the built-in counters on first use.
#include <vector>

#include "core/TeskUtilsPlugin.h"
#include "counters/Counter.h"

std::vector<Counter>& PluginCounterList(TeskUtilsPlugin& plugin);
