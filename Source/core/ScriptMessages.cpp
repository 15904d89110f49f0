// The script entry: host scripts send a command as the selector of a
// script message, with the payload in its input string.
#include <string>

#include "core/CommandFailure.h"
#include "core/Commands.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "sdk/UnicodeString.h"

#include <nlohmann/json.hpp>

namespace {

std::string RunScriptCommand(TeskUtilsPlugin& plugin, const std::string& command, const std::string& payload) {
  const Command* found = FindCommand(command, &Entries::script);
  if (found == nullptr) return nlohmann::json{{"error", "Unknown event type: " + command}}.dump();
  std::string reply;
  RunOnRoad(found->road, plugin, [&] { reply = (plugin.*found->handler)(payload); });
  return reply;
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
