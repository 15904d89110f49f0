/*
 * Owns an application, a panel and the loaded plug-in for one test, around an event bus that the
 * whole process shares. The panel and script calls hand JSON text to the plug-in and parse what
 * comes back, and a batch travels as a script message.
 */
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace testing_support {

std::string PluginModulePath() { return ZAVIK_PLUGIN_MODULE; }

PluginHost::PluginHost(Start start) {
  plugplug::EventBus::Instance().Reset();
  app_ = std::make_unique<hostapp::Application>();
  panel_ = std::make_unique<hostapp::PanelStandIn>();
  std::string reason;
  plugin_ = app_->LoadPlugin(PluginModulePath(), reason);
  if (plugin_ == nullptr) {
    ADD_FAILURE() << "cannot load the plug-in: " << reason;
    // plugin_ stays null and started_ false here, so the destructor skips the shutdown.
    return;
  }
  if (start == Start::Full) {
    started_ = app_->StartPlugin(plugin_) == kNoErr;
    EXPECT_TRUE(started_) << "the plug-in failed to start";
  } else if (start == Start::StartupOnly) {
    started_ = app_->SendStartup(plugin_) == kNoErr;
  }
  panel_->Take();
}

PluginHost::~PluginHost() {
  // Shutdown() clears started_, so a plug-in the test has already stopped isn't stopped again.
  if (plugin_ && started_) app_->ShutdownPlugin(plugin_);
  // Reset by hand because members would otherwise die after this body, and so after the bus reset
  // below.
  panel_.reset();
  app_.reset();
  plugplug::EventBus::Instance().Reset();
}

AIErr PluginHost::Startup() {
  const AIErr error = app_->StartPlugin(plugin_);
  started_ = true;
  return error;
}

AIErr PluginHost::Shutdown() {
  started_ = false;
  return app_->ShutdownPlugin(plugin_);
}

std::vector<plugplug::EventRecord> PluginHost::Send(const std::string& command, const std::string& data) {
  return panel_->Send(command, data);
}

json PluginHost::PanelReply(const std::string& command, const json& payload) {
  const std::string text = panel_->SendForReply(command, payload.dump());
  // Parsing empty text would throw, so no reply becomes a JSON null.
  if (text.empty()) return nullptr;
  return json::parse(text);
}

std::string PluginHost::ScriptText(const std::string& command, const std::string& payload) {
  return app_->SendScriptMessage(plugin_, command, payload).reply;
}

json PluginHost::ScriptReply(const std::string& command, const json& payload) {
  const std::string text = ScriptText(command, payload.dump());
  if (text.empty()) return nullptr;
  return json::parse(text);
}

json PluginHost::Batch(const json& items) {
  return ScriptReply("batchCall", json{{"data", items}});
}

}  // namespace testing_support
