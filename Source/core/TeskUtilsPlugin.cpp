/*
 * Runs the plug-in's life cycle and turns host notifications into panel events. Startup creates
 * the panel controller and registers the notifiers, PostStartup acquires the suites and draws the
 * extension id, and Shutdown undoes this before the base class shuts down. Between those points
 * Notify matches each message by handle or type and sends results through the controller. When the
 * code is reloaded, RestorePluginAfterReload rebuilds the object in place from a saved copy of its
 * state.
 */
#include "core/TeskUtilsPlugin.h"

#include <memory>
#include <new>
#include <random>

#include "core/PanelController.h"
#include "core/ReplyEvents.h"
#include "core/Suites.h"

// Null until SetGlobal stores the object here.
TeskUtilsPlugin* gPlugin = nullptr;

namespace {

constexpr const char* kPluginName = "com_zavik_ai";
constexpr const char* kSymbolListNotifierType = "GetSymbolListNotifier";
// What Notify returns when a handler throws, whatever the exception was.
constexpr AIErr kNotifyFailedErr = 0x45504E20;

// The handle is a pointer to member, which lets one constant table say where each notifier's
// handle goes without needing an object; Startup applies it to this.
struct NotifierRegistration {
  const char* name;
  const char* type;
  AINotifierHandle TeskUtilsPlugin::*handle;
};

constexpr NotifierRegistration kNotifiers[] = {
    {"TeskUtilsPlugin", kAIUIBrightnessChangedNotifier, &TeskUtilsPlugin::brightnessNotifier},
    {"Register Event Notify", kAICSXSPlugPlugSetupCompleteNotifier, &TeskUtilsPlugin::plugPlugSetupNotifier},
    {"TeskUtilsPlugin", kAIApplicationShutdownNotifier, &TeskUtilsPlugin::appShutdownNotifier},
    {"TeskUtilsPlugin", kSymbolListNotifierType, &TeskUtilsPlugin::symbolListNotifier},
    {"TeskUtilsPlugin", kAIArtSelectionChangedNotifier, &TeskUtilsPlugin::selectionNotifier},
};

}  // namespace

// Answers null when memory runs out instead of throwing into the caller.
Plugin* CreatePluginObject(SPPluginRef pluginRef) { return new (std::nothrow) TeskUtilsPlugin(pluginRef); }

// Rebuilding at the same address keeps existing pointers to the plug-in usable while the new
// object gets a fresh dispatch table. The state must be copied out before destroy_at, since the
// members can't be read afterwards.
void RestorePluginAfterReload(Plugin* plugin) {
  auto* object = static_cast<TeskUtilsPlugin*>(plugin);
  const TeskUtilsPlugin::ReloadState saved = object->SaveReloadState();
  std::destroy_at(object);
  new (object) TeskUtilsPlugin(saved);
}

TeskUtilsPlugin::TeskUtilsPlugin(SPPluginRef pluginRef) : Plugin(pluginRef) {
  SetPluginName(kPluginName);
}

// The counter list is left out, so it starts as a null pointer.
TeskUtilsPlugin::TeskUtilsPlugin(const ReloadState& saved)
    : Plugin(saved.base),
      tagNotifyEnabled(saved.tagNotifyEnabled),
      contextStarted(saved.contextStarted),
      extensionUID(saved.extensionUID),
      panelController(saved.panelController),
      brightnessNotifier(saved.brightnessNotifier),
      plugPlugSetupNotifier(saved.plugPlugSetupNotifier),
      appShutdownNotifier(saved.appShutdownNotifier),
      symbolListNotifier(saved.symbolListNotifier),
      selectionNotifier(saved.selectionNotifier) {}

TeskUtilsPlugin::ReloadState TeskUtilsPlugin::SaveReloadState() const {
  // The values are matched to ReloadState by position. Swapping two notifier handles would still
  // compile, so a new field must go in at the same place in both.
  return ReloadState{BaseState(),         tagNotifyEnabled,      contextStarted,      extensionUID,
                     panelController,     brightnessNotifier,    plugPlugSetupNotifier,
                     appShutdownNotifier, symbolListNotifier,    selectionNotifier};
}

// Doesn't delete panelController: a reload destroys the object while the saved state still carries
// that pointer on.
TeskUtilsPlugin::~TeskUtilsPlugin() = default;

// The first failing step ends the start-up with its error. An existing controller is kept, not
// replaced.
AIErr TeskUtilsPlugin::Startup(SPInterfaceMessage* message) {
  if (AIErr error = Plugin::Startup(message)) return error;
  if (panelController == nullptr) panelController = new TeskPanelController();
  for (const NotifierRegistration& n : kNotifiers) {
    if (AIErr error = sAINotifier->AddNotifier(GetPluginRef(), n.name, n.type, &(this->*n.handle))) return error;
  }
  return kNoErr;
}

// When a suite is missing this returns early and extensionUID keeps its earlier value, 0 on a
// fresh object.
AIErr TeskUtilsPlugin::PostStartup() {
  if (AIErr error = AcquirePostStartupSuites()) return error;
  std::random_device source;
  std::mt19937 generator(source());
  std::uniform_int_distribution<uint32_t> distribution(0, 0xFFFFFFFFu);
  extensionUID = distribution(generator);
  return kNoErr;
}

// Listeners come off while the controller still exists, and it is deleted before the suites are
// released. Setting the pointer to null makes Notify skip its panel branches and a second call
// skip this block.
AIErr TeskUtilsPlugin::Shutdown(SPInterfaceMessage* message) {
  if (panelController != nullptr) {
    panelController->RemoveEventListeners();
    delete panelController;
    panelController = nullptr;
    LockPlugin(false);
  }
  ReleasePostStartupSuites();
  return Plugin::Shutdown(message);
}

AIErr TeskUtilsPlugin::SetGlobal(Plugin* plugin) {
  gPlugin = static_cast<TeskUtilsPlugin*>(plugin);
  return kNoErr;
}

// Goes on past a failure so that the other suites are still acquired. If the second of three
// entries fails, the first and third are usable, the second is null and its error is returned.
AIErr TeskUtilsPlugin::AcquirePostStartupSuites() {
  AIErr first = kNoErr;
  for (size_t i = 0; i < gPostStartupSuitesCount; ++i) {
    ImportSuite& entry = gPostStartupSuites[i];
    AIErr error = sSPBasic->AcquireSuite(entry.name, entry.version, entry.suite);
    if (error != kNoErr) {
      *entry.suite = nullptr;
      if (first == kNoErr) first = error;
    }
  }
  return first;
}

AIErr TeskUtilsPlugin::ReleasePostStartupSuites() { return ReleaseSuiteList(gPostStartupSuites, gPostStartupSuitesCount); }

void TeskUtilsPlugin::SetUndoContextKind() {
  if (sAIUndo) sAIUndo->SetKind(contextStarted ? kAIAppendUndoContext : kAIStandardUndoContext);
}

// The branches are independent tests, not a chain. Only the theme change supplies the returned
// error; the catch keeps C++ exceptions from reaching the host.
AIErr TeskUtilsPlugin::Notify(AINotifierMessage* message) {
  try {
    AIErr result = kNoErr;
    if (message->notifier == plugPlugSetupNotifier && panelController != nullptr) {
      panelController->AddEventListeners();
    }
    if (message->notifier == brightnessNotifier && panelController != nullptr) {
      result = SendThemeChange(panelController);
    }
    // Building a std::string from a null pointer is undefined, so a message without a type becomes
    // an empty string, which matches neither test below.
    const std::string type = message->type ? message->type : "";
    if (type == kSymbolListNotifierType && panelController != nullptr) {
      SendPayloadResult(panelController, GetSymbolList());
    }
    // The "{}" is an empty request, so GetTags runs here with no options from the panel.
    if (type == kAIArtSelectionChangedNotifier && tagNotifyEnabled && panelController != nullptr) {
      SendResultEvent(panelController, GetTags("{}"), "ILST");
    }
    return result;
  } catch (...) {
    return kNotifyFailedErr;
  }
}
