#pragma once
// The message protocol of the exported entry point
//   extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message);
// Every message record starts with SPMessageData.

#include "suites/AITypes.h"
#include "suites/SPBasic.h"

constexpr const char* kPluginMainEntryName = "PluginMain";

// Caller and selector texts.
constexpr const char* kSPInterfaceCaller = "SP Interface";
constexpr const char* kSPInterfaceStartupSelector = "Startup";
constexpr const char* kSPInterfaceShutdownSelector = "Shutdown";
constexpr const char* kSPAccessCaller = "SP Access";
constexpr const char* kSPAccessReloadSelector = "Reload";
constexpr const char* kSPAccessUnloadSelector = "Unload";
constexpr const char* kCallerAINotify = "AI Notifier";
constexpr const char* kSelectorAINotify = "AI Notify";
constexpr const char* kCallerAIScriptMessage = "AI Script Message Caller";

// Notifier types the host sends.
constexpr const char* kAIApplicationStartedNotifier = "AI Application Started Notifier";
constexpr const char* kAIApplicationShutdownNotifier = "AI Application Shutdown Notifier";
constexpr const char* kAIUIBrightnessChangedNotifier = "AI UI Brightness Changed Notifier";
constexpr const char* kAICSXSPlugPlugSetupCompleteNotifier = "AI CSXS PlugPlug Setup Complete";
constexpr const char* kAIArtSelectionChangedNotifier = "AI Art Selection Changed Notifier";

struct SPMessageData {
  SPBasicSuite* basic = nullptr;  // valid for the length of the call
  SPPluginRef self = nullptr;     // the receiving plug-in
  void* globals = nullptr;        // the plug-in's own pointer, kept by the host between messages
};

// "SP Interface" / "Startup", "Shutdown"; "SP Access" / "Reload", "Unload".
struct SPInterfaceMessage {
  SPMessageData d;
};
using SPAccessMessage = SPInterfaceMessage;

// "AI Notifier" / "AI Notify".
struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier = nullptr;  // the handle AddNotifier returned
  const char* type = nullptr;           // the notifier type text
  void* notifyData = nullptr;           // type-specific; null for every type used so far
};

// "AI Script Message Caller" / <command name>. The host owns both strings;
// the plug-in reads inParam and assigns its reply to outParam through the
// Unicode String suite.
struct AIScriptMessage {
  SPMessageData d;
  AIUnicodeStringRef inParam = nullptr;
  AIUnicodeStringRef outParam = nullptr;
};
