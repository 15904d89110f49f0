/*
 * Drives one application instance through a run: documents go into app_, the plug-in is started,
 * requests are sent, and the current document is saved or rendered. Panel events go out through
 * panel_ and come back as records, while script messages go straight to plugin_. RunFile feeds
 * both ways of sending from a file, with ReadRequest turning each line into a Request. Start has
 * to succeed before a script is sent, since plugin_ is null until then.
 */
#include "Session.h"

#include <fstream>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventBus.h"
#include "files/NativeDocument.h"

namespace hostsim {

std::string NoListenerMessage(const std::string& command) {
  return "no reply came: the plug-in does not listen for " + command;
}

// plugin_ is also set when loading worked but starting failed, so such a plug-in is shut down here
// too. The shutdown comes first, while panel_ and app_ both still exist.
Session::~Session() {
  if (plugin_) app_->ShutdownPlugin(plugin_);
  panel_.reset();
}

bool Session::Start(const std::string& pluginPath, std::string& reason) {
  plugin_ = app_->LoadPlugin(pluginPath, reason);
  if (plugin_ == nullptr) return false;
  if (AIErr error = app_->StartPlugin(plugin_)) {
    reason = "the plug-in failed to start (error " + std::to_string(error) + ")";
    return false;
  }
  // The result is dropped, so nothing it holds reaches the output of the first request.
  panel_->Take();
  return true;
}

bool Session::OpenDocuments(const Options& options, std::string& reason) {
  // In command-line order, so that the last one given is current.
  for (size_t i = 0; i <= options.openPaths.size(); ++i) {
    // The loop runs one step past the last path so that the new document can also come after all
    // opened ones. With two paths and opensBeforeNew 1 the order is path 0, new, path 1; with 2
    // the new document is made at i == 2, just before the break.
    if (options.newSize && i == options.opensBeforeNew) {
      app_->Documents().New({}, options.newSize->first, options.newSize->second);
    }
    if (i == options.openPaths.size()) break;
    auto document = hostapp::ReadNativeDocument(options.openPaths[i], reason);
    // Documents added in earlier steps stay in the application when a later one cannot be read.
    if (!document) return false;
    app_->Documents().Add(std::move(document));
  }
  return true;
}

bool Session::SaveCurrent(const std::string& path, std::string& reason) {
  const hostapp::Document* document = app_->Documents().Current();
  if (document == nullptr) {
    reason = "no document to save";
    return false;
  }
  return hostapp::WriteNativeDocument(*document, path, reason);
}

bool Session::RenderCurrent(const RenderRequest& request, std::string& reason) {
  const hostapp::Document* document = app_->Documents().Current();
  if (document == nullptr) {
    reason = "no document to render";
    return false;
  }
  return RenderToPng(*document, request, reason);
}

bool Session::SendEvent(const std::string& command, const std::string& payload, std::ostream& out) {
  for (const plugplug::EventRecord& event : panel_->Send(command, payload)) out << event.data << '\n';
  // Asked after the send, so the answer reflects the listeners as they stand once the event has
  // been handled. The bus knows the command only with the prefix in front.
  return plugplug::EventBus::Instance().HasListener(hostapp::PanelStandIn::kEventPrefix + command);
}

void Session::SendScript(const std::string& command, const std::string& payload, std::ostream& out) {
  out << app_->SendScriptMessage(plugin_, command, payload).reply << '\n';
}

namespace {

// Values nested deeper than this are not taken: writing one out again
// recurses per level.
constexpr int kMaxLineDepth = 4096;

// Thrown from the parser callback to abandon a parse midway; ReadRequest catches it and turns it
// into a reason.
struct DepthExceeded {};

struct Request {
  int line = 0;  // in the file, from 1
  bool isEvent = false;
  std::string command;
  std::string payload;
};

bool ReadRequest(const std::string& line, Request& request, std::string& why) {
  nlohmann::json value;
  try {
    // The final false stops the parser from throwing on bad syntax: it returns a discarded value,
    // which is not an object and so ends in the "expected" message below. The callback keeps every
    // value and is there only to watch the depth while parsing.
    value = nlohmann::json::parse(line, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxLineDepth) throw DepthExceeded{};
      return true;
    }, false);
  } catch (const DepthExceeded&) {
    why = "nested deeper than " + std::to_string(kMaxLineDepth) + " levels";
    return false;
  }
  const bool isEvent = value.is_object() && value.contains("event") && value["event"].is_string();
  const bool isScript = value.is_object() && value.contains("script") && value["script"].is_string();
  // Equal flags mean neither key holds a string or both do, and either case is refused. A key with
  // a non-string value does not count, so {"event": 1, "script": "x"} is taken as a script.
  if (isEvent == isScript) {
    why = "expected {\"event\": …} or {\"script\": …}";
    return false;
  }
  request.isEvent = isEvent;
  request.command = value[isEvent ? "event" : "script"].get<std::string>();
  // Without "data" the payload is "{}". A string is passed on without its quotes and anything else
  // as JSON text: "hi" gives hi, [1, 2] gives [1,2].
  const nlohmann::json data = value.value("data", nlohmann::json::object());
  request.payload = data.is_string() ? data.get<std::string>() : data.dump();
  return true;
}

}  // namespace

bool Session::RunFile(const std::string& path, std::ostream& out, std::ostream& err, std::string& reason) {
  std::ifstream in(path);
  if (!in) {
    reason = "cannot read " + path;
    return false;
  }
  // Every line is parsed before the first request is sent, so a malformed last line means that
  // nothing was sent at all.
  std::vector<Request> requests;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Blank lines are skipped but still counted, which keeps the reported numbers equal to those
    // in the file. "\r" is in the set so that an empty line with a Windows line ending counts as
    // blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Request request;
    request.line = number;
    std::string why;
    if (!ReadRequest(line, request, why)) {
      reason = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    requests.push_back(std::move(request));
  }
  for (const Request& request : requests) {
    if (request.isEvent) {
      // Said here, so a reader can tell which replies belong to which lines.
      if (!SendEvent(request.command, request.payload, out)) {
        err << "hostsim: " << path << ':' << request.line << ": " << NoListenerMessage(request.command) << '\n';
      }
    } else {
      SendScript(request.command, request.payload, out);
    }
  }
  return true;
}

}  // namespace hostsim
