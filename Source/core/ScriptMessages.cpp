// The script entry: host scripts send a command as the selector of a
// script message, with the payload in its input string.
#include <functional>
#include <string>

#include "core/CommandFailure.h"
#include "core/CommandTables.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "sdk/AppContext.h"
#include "sdk/UnicodeString.h"

#include <nlohmann/json.hpp>

namespace {

// The commands next to the table, tested in this order.
struct ScriptExtra {
  const char* command;
  std::function<std::string(TeskUtilsPlugin&, const std::string&)> run;
};

std::string InContext(TeskUtilsPlugin& plugin, const std::function<std::string()>& work) {
  ai::AppContext appContext(plugin.GetPluginRef());
  return work();
}

const ScriptExtra kScriptExtras[] = {
    {"comment", [](TeskUtilsPlugin& p, const std::string& payload) { return p.Comment(payload); }},
    {"duplicate",
     [](TeskUtilsPlugin& p, const std::string& payload) {
       return InContext(p, [&] {
         p.SetUndoContextKind();
         return p.Duplicate(payload, false);
       });
     }},
    {"exportFile",
     [](TeskUtilsPlugin& p, const std::string& payload) {
       return InContext(p, [&] {
         p.contextStarted = false;
         p.SetUndoContextKind();
         return p.ExportFile(payload);
       });
     }},
    {"startContext",
     [](TeskUtilsPlugin& p, const std::string& payload) {
       p.contextStarted = true;
       return InContext(p, [&] {
         if (sAIUndo) sAIUndo->SetKind(kAIStandardUndoContext);
         return p.StartContext(payload);
       });
     }},
    {"tagNotifyOff",
     [](TeskUtilsPlugin& p, const std::string&) {
       p.tagNotifyEnabled = false;
       return std::string();
     }},
    {"tagNotifyOn",
     [](TeskUtilsPlugin& p, const std::string&) {
       p.tagNotifyEnabled = true;
       return std::string();
     }},
    {"undoChanges",
     [](TeskUtilsPlugin& p, const std::string& payload) {
       p.contextStarted = false;
       return InContext(p, [&] { return p.UndoChanges(payload); });
     }},
    {"z-order",
     [](TeskUtilsPlugin& p, const std::string& payload) {
       return InContext(p, [&] {
         p.SetUndoContextKind();
         return p.Duplicate(payload, true);
       });
     }},
};

std::string RunScriptCommand(TeskUtilsPlugin& plugin, const std::string& command, const std::string& payload) {
  const ScriptCommandTable& table = GetScriptCommandTable();
  if (auto it = table.find(command); it != table.end()) {
    return InContext(plugin, [&] {
      if (it->second.undoable) plugin.SetUndoContextKind();
      return (plugin.*(it->second.handler))(payload);
    });
  }
  for (const ScriptExtra& extra : kScriptExtras) {
    if (command == extra.command) return extra.run(plugin, payload);
  }
  return nlohmann::json{{"error", "Unknown event type: " + command}}.dump();
}

}  // namespace

AIErr TeskUtilsPlugin::Message(const char* caller, const char* selector, void* message) {
  if (caller == nullptr || std::string(caller) != kCallerAIScriptMessage) {
    return Plugin::Message(caller, selector, message);
  }
  auto* script = static_cast<AIScriptMessage*>(message);
  try {
    const std::string command = selector ? selector : "";
    std::string payload;
    if (script->inParam != nullptr) {
      const char* bytes = nullptr;
      size_t length = 0;
      if (sAIUnicodeString->GetAsBytes(script->inParam, kAIUTF8CharacterEncoding, &bytes, &length) == kNoErr) {
        payload.assign(bytes, length);
      }
    }
    if (payload.empty()) payload = "{}";
    const std::string reply =
        RunGuarded(command, payload, [&] { return RunScriptCommand(*this, command, payload); });
    const ai::UnicodeString output(reply, kAIUTF8CharacterEncoding);
    if (script->outParam != nullptr) sAIUnicodeString->Assign(script->outParam, output.Ref());
  } catch (...) {
    // A reply that cannot be written leaves the output as it was.
  }
  return kNoErr;
}
