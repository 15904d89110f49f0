#pragma once
// The base of every plug-in object. The dispatcher (PluginMain.cpp) creates
// the object on "SP Interface"/"Startup", forwards every message to these
// operations, and deletes it after "Shutdown".
#include <cstddef>

#include "suites/PluginMessages.h"

class Plugin;

// Hooks the plug-in defines.
Plugin* CreatePluginObject(SPPluginRef pluginRef);  // null when memory cannot be had
void RestorePluginAfterReload(Plugin* plugin);      // rebuilds the object in place

class Plugin {
 public:
  static constexpr size_t kMaxStringLength = 256;

  explicit Plugin(SPPluginRef pluginRef);
  virtual ~Plugin();

  // Acquires the suite list, calls SetGlobal(this) and registers for the
  // application-started notification.
  virtual AIErr Startup(SPInterfaceMessage* message);
  // Called once the host reports that the application has started.
  virtual AIErr PostStartup();
  // Calls SetGlobal(nullptr) and releases the suite list.
  virtual AIErr Shutdown(SPInterfaceMessage* message);
  // Every message whose caller no other operation handles.
  virtual AIErr Message(const char* caller, const char* selector, void* message);
  virtual AIErr SetGlobal(Plugin* plugin);
  // Every notification except the application-started one, which the base
  // turns into PostStartup (and then forwards here when that succeeded).
  virtual AIErr Notify(AINotifierMessage* message);
  virtual AIErr Unload(SPAccessMessage* message);
  virtual AIErr Reload(SPAccessMessage* message);

  SPPluginRef GetPluginRef() const { return state_.pluginRef; }
  const char* GetPluginName() const { return state_.pluginName; }

  // Takes (true) or gives back (false) one hold on the plug-in, so that the
  // host does not unload code that panel callbacks point into.
  AIErr LockPlugin(bool lock);

 protected:
  void SetPluginName(const char* name);

  // The base's members, kept across a reload: a reload constructor rebuilds
  // the object from a saved State.
  struct State {
    SPPluginRef pluginRef = nullptr;
    char pluginName[kMaxStringLength] = {};
    AINotifierHandle appStartedNotifier = nullptr;
    int lockCount = 0;
  };
  explicit Plugin(const State& saved) : state_(saved) {}
  const State& BaseState() const { return state_; }

 private:
  friend AIErr DispatchPluginMessage(const char* caller, const char* selector, void* message);
  State state_;
};
