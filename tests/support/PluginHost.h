#pragma once
// A started host with the plug-in module loaded through the real loader.
// Tests drive it as the panel (events), as a host script (script
// messages) and as a batch, and read the host's state back.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Application.h"
#include "EventBus.h"
#include "panel/PanelStandIn.h"

namespace testing_support {

using json = nlohmann::json;

class PluginHost {
 public:
  enum class Start { Full, LoadOnly, StartupOnly };
  explicit PluginHost(Start start = Start::Full);
  ~PluginHost();

  hostapp::Application& App() { return *app_; }
  SPPluginRef Plugin() const { return plugin_; }
  hostapp::PanelStandIn& Panel() { return *panel_; }

  // Panel road: every event the command produced.
  std::vector<plugplug::EventRecord> Send(const std::string& command, const std::string& data = "{}");
  // Panel road: the reply of the result event, parsed (null when none came).
  json PanelReply(const std::string& command, const json& payload = json::object());
  // Script road.
  std::string ScriptText(const std::string& command, const std::string& payload = "{}");
  json ScriptReply(const std::string& command, const json& payload = json::object());
  // Batch road, through the script entry: each item's "data" of the reply.
  json Batch(const json& items);

  AIErr Startup();
  AIErr Shutdown();
  bool IsStarted() const { return started_; }

 private:
  std::unique_ptr<hostapp::Application> app_;
  std::unique_ptr<hostapp::PanelStandIn> panel_;
  SPPluginRef plugin_ = nullptr;
  bool started_ = false;
};

// The module under test.
std::string PluginModulePath();

}  // namespace testing_support
