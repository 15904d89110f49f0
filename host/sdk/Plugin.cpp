/*
 * Supplies the basic life cycle of a plug-in: startup acquires the suites, registers for the
 * application-started notice and locks the plug-in, and shutdown releases the suites. The
 * remaining handlers do no work and return a fixed code.
 */
#include "sdk/Plugin.h"

#include <cstring>

#include "sdk/SuiteList.h"

Plugin::Plugin(SPPluginRef pluginRef) { state_.pluginRef = pluginRef; }

Plugin::~Plugin() = default;

void Plugin::SetPluginName(const char* name) {
  // strncpy adds no terminator when the name fills the limit, so the last byte is set separately.
  std::strncpy(state_.pluginName, name, kMaxStringLength - 1);
  state_.pluginName[kMaxStringLength - 1] = '\0';
}

AIErr Plugin::Startup(SPInterfaceMessage* message) {
  // Suites come first because the notifier and lock calls below go through them.
  if (AIErr error = AcquireSuiteList(gImportSuites, gImportSuitesCount)) return error;
  if (AIErr error = SetGlobal(this)) return error;
  if (AIErr error = sAINotifier->AddNotifier(state_.pluginRef, state_.pluginName, kAIApplicationStartedNotifier,
                                             &state_.appStartedNotifier)) {
    return error;
  }
  return LockPlugin(true);
}

AIErr Plugin::PostStartup() { return kNoErr; }

AIErr Plugin::Shutdown(SPInterfaceMessage* message) {
  SetGlobal(nullptr);
  return ReleaseSuiteList(gImportSuites, gImportSuitesCount);
}

AIErr Plugin::Message(const char* caller, const char* selector, void* message) { return kSPBadSelectorErr; }

AIErr Plugin::SetGlobal(Plugin*) { return kNoErr; }

AIErr Plugin::Notify(AINotifierMessage*) { return kNoErr; }

AIErr Plugin::Unload(SPAccessMessage*) { return kNoErr; }

AIErr Plugin::Reload(SPAccessMessage*) { return kNoErr; }

AIErr Plugin::LockPlugin(bool lock) {
  if (sSPAccess == nullptr) return kBadParameterErr;
  if (lock) {
    AIErr error = sSPAccess->AcquirePlugin(state_.pluginRef);
    if (error == kNoErr) ++state_.lockCount;
    return error;
  }
  // An unlock without a matching lock succeeds without calling the suite, so the count can't drop
  // below zero.
  if (state_.lockCount == 0) return kNoErr;
  --state_.lockCount;
  return sSPAccess->ReleasePlugin(state_.pluginRef);
}
