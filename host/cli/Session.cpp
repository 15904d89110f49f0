#include "Session.h"

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "files/NativeDocument.h"

namespace hostsim {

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
  panel_->Take();
  return true;
}

bool Session::OpenDocuments(const Options& options, std::string& reason) {
  for (const std::string& path : options.openPaths) {
    auto document = hostapp::ReadNativeDocument(path, reason);
    if (!document) return false;
    app_->Documents().Add(std::move(document));
  }
  if (options.newSize) app_->Documents().New({}, options.newSize->first, options.newSize->second);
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

void Session::SendEvent(const std::string& command, const std::string& payload, std::ostream& out) {
  for (const plugplug::EventRecord& event : panel_->Send(command, payload)) out << event.data << '\n';
}

void Session::SendScript(const std::string& command, const std::string& payload, std::ostream& out) {
  out << app_->SendScriptMessage(plugin_, command, payload).reply << '\n';
}

bool Session::RunFile(const std::string& path, std::ostream& out, std::string& reason) {
  std::ifstream in(path);
  if (!in) {
    reason = "cannot read " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    const bool isEvent = request.is_object() && request.contains("event") && request["event"].is_string();
    const bool isScript = request.is_object() && request.contains("script") && request["script"].is_string();
    if (isEvent == isScript) {
      reason = path + ":" + std::to_string(number) + ": expected {\"event\": …} or {\"script\": …}";
      return false;
    }
    const nlohmann::json data = request.value("data", nlohmann::json::object());
    const std::string payload = data.is_string() ? data.get<std::string>() : data.dump();
    if (isEvent) {
      SendEvent(request["event"].get<std::string>(), payload, out);
    } else {
      SendScript(request["script"].get<std::string>(), payload, out);
    }
  }
  return true;
}

}  // namespace hostsim
