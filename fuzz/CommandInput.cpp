/*
 * Turns fuzzer bytes into a command with a payload, sends it to the loaded plug-in by one of three
 * roads and checks what comes back. Split decides road, command and payload; Run passes them to
 * the matching road method, then has the open documents checked. Faults travel as strings, an
 * empty one meaning that the check passed. Host, panel and plug-in stay up between inputs, so an
 * input acts on what earlier ones left behind until Restart builds a new session.
 */
#include "CommandInput.h"

#include <dlfcn.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "Application.h"
#include "EventBus.h"
#include "files/NativeDocument.h"
#include "files/NativeFormat.h"
#include "model/Art.h"
#include "model/Consistency.h"
#include "panel/PanelStandIn.h"

namespace fuzzing {
namespace {

using json = nlohmann::json;

constexpr const char* kEventPrefix = hostapp::PanelStandIn::kEventPrefix;
constexpr const char* kResultEvent = "com.zavik.event.result";

enum class Road { Panel, Script, Batch };

struct Input {
  Road road = Road::Panel;
  std::string command;
  std::string payload;
};

// 32-bit FNV-1a. It depends on the bytes alone, so an input picks the same command in every run
// with the same command list. The unsigned char keeps bytes above 127 from being sign-extended.
uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Reads a road letter, an optional space, the command up to the first newline, and the rest as
// payload. "p z-order", a newline and "{}" give the panel road, "z-order" and "{}", provided the
// command is listed.
Input Split(const uint8_t* data, size_t size, const std::vector<std::string>& commands) {
  Input input;
  // Empty input leaves the panel road with an empty command and payload; the command is not mapped
  // to a listed one.
  if (size == 0) return input;
  const std::string text(reinterpret_cast<const char*>(data), size);
  switch (text[0]) {
    case 'p': input.road = Road::Panel; break;
    case 's': input.road = Road::Script; break;
    case 'b': input.road = Road::Batch; break;
    // Any other first byte still picks a road: 'a' is 97, and 97 % 3 = 1 gives Script. The
    // unsigned cast keeps the remainder from being negative.
    default: input.road = static_cast<Road>(static_cast<unsigned char>(text[0]) % 3);
  }
  size_t start = text.size() > 1 && text[1] == ' ' ? 2 : 1;
  // Without a newline, find returns npos and min turns it into the text's end, which leaves the
  // payload empty.
  const size_t end = std::min(text.find('\n', start), text.size());
  input.command = text.substr(start, end - start);
  input.payload = end < text.size() ? text.substr(end + 1) : std::string();
  if (std::find(commands.begin(), commands.end(), input.command) == commands.end()) {
    // Unlisted names are spread over the list plus one extra slot for kUnknownCommand. With 10
    // commands the remainder runs from 0 to 10, and 10 means unknown.
    const size_t pick = Fnv1a(input.command) % (commands.size() + 1);
    input.command = pick < commands.size() ? commands[pick] : kUnknownCommand;
  }
  return input;
}

json ParseObject(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value, which is no object, so callers
  // only have to test for null.
  json value = json::parse(text, nullptr, false);
  return value.is_object() ? value : json(nullptr);
}

// contains comes first because operator[] on a const object must not be given a missing key. On a
// null value contains is false, so a failed ParseObject can be passed straight in.
bool IsString(const json& object, const char* key) { return object.contains(key) && object[key].is_string(); }

// Replies named otherwise than their command.
struct ReplyName {
  const char* command;
  const char* eventType;
};
constexpr ReplyName kReplyNames[] = {{"z-order", "move"}, {"barcode", "Barcode"}};

std::string ReplyNameOf(const std::string& command) {
  for (const ReplyName& name : kReplyNames) {
    if (command == name.command) return name.eventType;
  }
  return command;
}

// A command reply: an object naming its command.
std::string CheckReply(const std::string& road, const std::string& command, const std::string& text) {
  const json reply = ParseObject(text);
  if (reply.is_null()) return road + " reply of " + command + " is not a JSON object: " + text.substr(0, 200);
  // A failure reply names the command itself.
  if (!IsString(reply, "eventType") || (reply["eventType"] != ReplyNameOf(command) && reply["eventType"] != command))
    return road + " reply of " + command + " has a wrong \"eventType\": " + text.substr(0, 200);
  return {};
}

}  // namespace

CommandFuzzer::CommandFuzzer(std::string modulePath, std::string fixturePath)
    : modulePath_(std::move(modulePath)), fixturePath_(std::move(fixturePath)) {
  // Kept mapped for the whole run: coverage counters and sanitizer
  // metadata of the module must outlive each session's unload.
  pinnedModule_ = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  Restart();
}

// The plug-in is shut down while its host still exists; the event bus is reset last, after panel
// and host are gone.
CommandFuzzer::~CommandFuzzer() {
  if (app_ && plugin_) app_->ShutdownPlugin(plugin_);
  panel_.reset();
  app_.reset();
  plugplug::EventBus::Instance().Reset();
}

// Serves the first start as well: app_ is still empty then, so the shutdown is skipped. Throws if
// the plug-in or the fixture cannot be loaded.
void CommandFuzzer::Restart() {
  if (app_ && plugin_) app_->ShutdownPlugin(plugin_);
  panel_.reset();
  app_.reset();
  plugplug::EventBus::Instance().Reset();
  app_ = std::make_unique<hostapp::Application>();
  panel_ = std::make_unique<hostapp::PanelStandIn>();
  std::string reason;
  plugin_ = app_->LoadPlugin(modulePath_, reason);
  if (plugin_ == nullptr || app_->StartPlugin(plugin_) != kNoErr) {
    throw std::runtime_error("cannot start the plug-in " + modulePath_ + ": " + reason);
  }
  auto document = hostapp::ReadNativeDocument(fixturePath_, reason);
  if (!document) throw std::runtime_error("cannot read the fixture: " + reason);
  // Untitled, so that a save without a path never writes over the fixture.
  document->filePath.clear();
  app_->Documents().Add(std::move(document));
  panel_->Take();

  // Every command the panel listens for; the script and batch tables are
  // drawn from the same names, so the unknown-command answers are tried too.
  std::set<std::string> names;
  const std::string prefix = kEventPrefix;
  for (const std::string& type : plugplug::EventBus::Instance().ListenerTypes()) {
    if (type.compare(0, prefix.size(), prefix) == 0) names.insert(type.substr(prefix.size()));
  }
  // Added by name so that it is listed whether or not the panel listens for it; the set drops a
  // duplicate. The set's sorted order also keeps Split's pick independent of the listeners' order.
  names.insert("batchCall");
  commands_.assign(names.begin(), names.end());
  inputsRun_ = 0;
}

std::string CommandFuzzer::Run(const uint8_t* data, size_t size) {
  // A new session starts when the quota of inputs is used up, when no document is left open, or
  // when too much art is alive. This stands outside the try below, so a failed restart leaves Run
  // as an exception and is not reported as a fault.
  if (inputsRun_ >= inputsPerSession_ || app_->Documents().Count() == 0 ||
      hostapp::Art::LiveCount() > mostArtPerSession_)
    Restart();
  ++inputsRun_;
  // Split comes after a possible Restart, which rebuilds commands_.
  const Input input = Split(data, size, commands_);
  std::string fault;
  try {
    switch (input.road) {
      case Road::Panel: fault = RunPanel(input.command, input.payload); break;
      case Road::Script: fault = RunScript(input.command, input.payload); break;
      case Road::Batch: fault = RunBatch(input.command, input.payload); break;
    }
  } catch (const std::exception& error) {
    fault = std::string("an exception reached the host: ") + error.what();
  } catch (...) {
    fault = "an exception reached the host";
  }
  // A fault from the road is kept as it is; the documents are examined only when the replies
  // passed.
  if (fault.empty()) fault = CheckDocuments();
  return fault;
}

// Sends the command and looks only at the result events it brought. No result at all is accepted,
// but a result for a command without a listener is a fault.
std::string CommandFuzzer::RunPanel(const std::string& command, const std::string& payload) {
  const std::vector<plugplug::EventRecord> events = panel_->Send(command, payload);
  const bool listened = plugplug::EventBus::Instance().HasListener(kEventPrefix + command);
  bool first = true;
  for (const plugplug::EventRecord& event : events) {
    if (event.type != kResultEvent) continue;
    if (!listened) return "a result event for " + command + ", which no listener takes";
    // Payload results (paint, lists) are XML-framed texts.
    if (event.data.rfind("<payload>", 0) == 0) {
      // The opening tag has 9 characters and the closing one 10, so 19 is the shortest complete
      // frame. The size test also keeps size() - 10 from wrapping around on shorter texts.
      if (event.data.size() < 19 || event.data.compare(event.data.size() - 10, 10, "</payload>") != 0)
        return "unterminated payload result of " + command;
      // A framed payload counts as the first result, so later ones need only some "eventType"
      // string.
      first = false;
      continue;
    }
    // The command's reply comes first; notifications (the tags of a
    // changed selection) may follow it.
    if (first) {
      if (std::string fault = CheckReply("panel", command, event.data); !fault.empty()) return fault;
    } else if (!IsString(ParseObject(event.data), "eventType")) {
      return "a result event after " + command + " that is not a reply: " + event.data.substr(0, 200);
    }
    first = false;
  }
  return {};
}

std::string CommandFuzzer::RunScript(const std::string& command, const std::string& payload) {
  const std::string text = app_->SendScriptMessage(plugin_, command, payload).reply;
  if (text.empty()) return {};  // flag commands answer nothing
  const json reply = ParseObject(text);
  // An unknown command may answer with this error alone. The size test makes any reply with
  // further fields go through CheckReply.
  if (!reply.is_null() && reply.size() == 1 && IsString(reply, "error") &&
      reply["error"] == "Unknown event type: " + command)
    return {};
  return CheckReply("script", command, text);
}

// Wraps the command as the single item of a "batchCall" sent by the script road, then checks the
// outer reply and each item's. An item passes with an error string, or with a data object that
// names its command.
std::string CommandFuzzer::RunBatch(const std::string& command, const std::string& payload) {
  // The payload is spliced in as it is, so the batch's own reading of it
  // is fuzzed too.
  const std::string request = std::string("{\"data\":[{\"eventType\":\"") + kEventPrefix + command +
                              "\",\"data\":" + payload + "}]}";
  const std::string text = app_->SendScriptMessage(plugin_, "batchCall", request).reply;
  if (std::string fault = CheckReply("batch", "batchCall", text); !fault.empty()) return fault;
  const json reply = ParseObject(text);
  if (IsString(reply, "error")) return {};  // the batch itself was refused
  if (!reply.contains("data") || !reply["data"].is_array()) return "batch reply without a \"data\" list";
  for (const json& item : reply["data"]) {
    if (!item.is_object()) return "batch item reply that is not an object";
    if (IsString(item, "error")) continue;
    if (!item.contains("data") || !item["data"].is_object()) return "batch item without error or data";
    // The spliced payload may add items of its own: each names its command.
    const std::string prefix = kEventPrefix;
    // The item's "eventType" carries the event prefix while the reply inside its data does not, so
    // the prefix is cut before the two are compared.
    const std::string itemCommand = IsString(item, "eventType") ? item["eventType"].get<std::string>().substr(prefix.size()) : "";
    const json& data = item["data"];
    if (!IsString(data, "eventType") || (data["eventType"] != ReplyNameOf(itemCommand) && data["eventType"] != itemCommand))
      return "batch item reply of " + itemCommand + " has a wrong \"eventType\": " + data.dump().substr(0, 200);
  }
  // Only the presence and type of the flag are checked, not whether it agrees with the items'
  // errors.
  if (!reply.contains("errorsPresent") || !reply["errorsPresent"].is_boolean()) return "batch reply without \"errorsPresent\"";
  return {};
}

// Every open document is sound and survives the native writer and reader.
std::string CommandFuzzer::CheckDocuments() {
  hostapp::DocumentList& documents = app_->Documents();
  for (size_t i = 0; i < documents.Count(); ++i) {
    const hostapp::Document& document = *documents.At(i);
    if (std::string fault = hostapp::FindInconsistency(document); !fault.empty())
      return "document " + std::to_string(i) + " is inconsistent: " + fault;
    // The round trip is judged on the written JSON: the document is written, read back and written
    // again, and both JSON values must be equal.
    const json written = hostapp::NativeDocumentJson(document);
    std::string reason;
    const auto read = hostapp::DocumentFromNativeJson(written, reason);
    if (!read) return "document " + std::to_string(i) + " cannot be read back: " + reason;
    if (std::string fault = hostapp::FindInconsistency(*read); !fault.empty())
      return "document " + std::to_string(i) + " read back is inconsistent: " + fault;
    if (hostapp::NativeDocumentJson(*read) != written)
      return "document " + std::to_string(i) + " changes in the native round trip";
  }
  return {};
}

}  // namespace fuzzing
