/*
 * Lets plugins hold and release one another through a count kept on each plugin, and look up a
 * plugin's name.
 */
#include "suites/SPAccessSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr AcquirePlugin(SPPluginRef plugin) {
  HOST_FAULT(kSPAccessSuite, "AcquirePlugin");
  SPPlugin* p = App().Resolve(plugin);
  if (p == nullptr) return kStaleHandleErr;
  ++p->holds;
  return kNoErr;
}

AIErr ReleasePlugin(SPPluginRef plugin) {
  HOST_FAULT(kSPAccessSuite, "ReleasePlugin");
  SPPlugin* p = App().Resolve(plugin);
  if (p == nullptr) return kStaleHandleErr;
  // Refusing a release without a matching acquire keeps the count from going below zero.
  if (p->holds == 0) return kBadParameterErr;
  --p->holds;
  return kNoErr;
}

AIErr GetPluginName(SPPluginRef plugin, const char** name) {
  HOST_FAULT(kSPAccessSuite, "GetPluginName");
  SPPlugin* p = App().Resolve(plugin);
  if (p == nullptr) return kStaleHandleErr;
  // The caller receives a pointer into the plugin's own string, not a copy. It must not be freed,
  // and it is valid only while that plugin exists and its name is unchanged.
  if (name == nullptr) return kBadParameterErr;
  *name = p->name.c_str();
  return kNoErr;
}

const SPAccessSuite kSuite = {
    .AcquirePlugin = AcquirePlugin,
    .ReleasePlugin = ReleasePlugin,
    .GetPluginName = GetPluginName,
};

}  // namespace

void PublishSPAccessSuite(SuiteRegistry& registry) {
  registry.Publish(kSPAccessSuite, kSPAccessSuiteVersion, &kSuite);
}

}  // namespace hostapp
