/*
 * Registers notifiers for plugins and switches them on or off through the handle that registration
 * returns. The records live in the application, and this code keeps no state of its own.
 */
#include "suites/NotifierSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr AddNotifier(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier) {
  HOST_FAULT(kAINotifierSuite, "AddNotifier");
  if (self == nullptr || name == nullptr || type == nullptr || notifier == nullptr) return kBadParameterErr;
  // The plugin must resolve before anything is registered in its name.
  if (App().Resolve(self) == nullptr) return kStaleHandleErr;
  *notifier = App().AddNotifier(Notifier{self, name, type, true});
  App().Log(std::string("AddNotifier ") + type);
  return kNoErr;
}

AIErr SetNotifierActive(AINotifierHandle handle, AIBoolean active) {
  HOST_FAULT(kAINotifierSuite, "SetNotifierActive");
  Notifier* notifier = App().ResolveNotifier(handle);
  if (notifier == nullptr) return kStaleHandleErr;
  // Only the flag changes, so the same handle can switch the notifier back later.
  notifier->active = active != 0;
  return kNoErr;
}

const AINotifierSuite kSuite = {
    .AddNotifier = AddNotifier,
    .SetNotifierActive = SetNotifierActive,
};

}  // namespace

void PublishNotifierSuite(SuiteRegistry& registry) {
  registry.Publish(kAINotifierSuite, kAINotifierSuiteVersion, &kSuite);
}

}  // namespace hostapp
