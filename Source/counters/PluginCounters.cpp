// The "counters" command on the plug-in's counter list.
#include "counters/PluginCounters.h"

#include "counters/CounterList.h"
#include "counters/CountersCommand.h"

// The list is created once and reused by later calls; the returned reference is good only while a
// shared_ptr still owns that list.
std::vector<Counter>& PluginCounterList(TeskUtilsPlugin& plugin) {
  if (!plugin.counters) plugin.counters = std::make_shared<std::vector<Counter>>(DefaultCounters());
  return *plugin.counters;
}

std::string TeskUtilsPlugin::Counters(std::string payload) {
  return CountersCommand(PluginCounterList(*this), payload);
}
