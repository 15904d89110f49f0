// The dispatcher behind the exported PluginMain: creates and deletes the
// plug-in object and routes each message to its operation. No exception
// leaves it into the host.
#include <cstring>
#include <exception>

#include "sdk/Plugin.h"
#include "sdk/SuiteList.h"

namespace {

// Only a may be null, and it then matches nothing; b must be a real string.
bool Is(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

constexpr AIErr kUnhandledExceptionErr = AIFourCC("EXCP");

}  // namespace

AIErr DispatchPluginMessage(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<SPMessageData*>(message);
  if (data == nullptr) return kBadParameterErr;
  // Set again on each message and ahead of Startup, because AcquireSuiteList returns an error
  // while this pointer is null.
  sSPBasic = data->basic;
  auto* plugin = static_cast<Plugin*>(data->globals);

  if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector)) {
    // A startup message that arrives with an object already in globals reuses that object.
    if (plugin == nullptr) {
      plugin = CreatePluginObject(data->self);
      if (plugin == nullptr) return kOutOfMemoryErr;
      // Stored before Startup runs, so later messages find the object even if Startup returns an
      // error.
      data->globals = plugin;
    }
    return plugin->Startup(static_cast<SPInterfaceMessage*>(message));
  }
  // Without an object there is nothing to route to, so messages other than startup succeed with no
  // effect.
  if (plugin == nullptr) return kNoErr;

  if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceShutdownSelector)) {
    AIErr error = plugin->Shutdown(static_cast<SPInterfaceMessage*>(message));
    delete plugin;
    // Cleared so that a later message doesn't reach the deleted object.
    data->globals = nullptr;
    return error;
  }
  if (Is(caller, kSPAccessCaller) && Is(selector, kSPAccessReloadSelector)) {
    // The object has to be restored before Reload is called on it.
    RestorePluginAfterReload(plugin);
    return plugin->Reload(static_cast<SPAccessMessage*>(message));
  }
  if (Is(caller, kSPAccessCaller) && Is(selector, kSPAccessUnloadSelector)) {
    return plugin->Unload(static_cast<SPAccessMessage*>(message));
  }
  if (Is(caller, kCallerAINotify) && Is(selector, kSelectorAINotify)) {
    auto* notifier = static_cast<AINotifierMessage*>(message);
    // The application-started notice goes to PostStartup first and then to Notify as well, unless
    // PostStartup fails; other notices go to Notify alone.
    if (notifier->notifier != nullptr && notifier->notifier == plugin->state_.appStartedNotifier) {
      AIErr error = plugin->PostStartup();
      if (error != kNoErr) return error;
    }
    return plugin->Notify(notifier);
  }
  return plugin->Message(caller, selector, message);
}

extern "C" __attribute__((visibility("default"))) AIErr PluginMain(const char* caller, const char* selector,
                                                                   void* message) {
  try {
    return DispatchPluginMessage(caller, selector, message);
  } catch (...) {
    return kUnhandledExceptionErr;
  }
}
