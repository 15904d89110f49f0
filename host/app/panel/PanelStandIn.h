#pragma once
// The HTML panel's side of the event bus: sends command events under its
// extension id and collects every event dispatched while a command runs.
#include <string>
#include <vector>

#include "EventBus.h"

namespace hostapp {

class PanelStandIn {
 public:
  static constexpr const char* kDefaultExtensionId = "com.zavik.panel";
  static constexpr const char* kEventPrefix = "com.zavik.event.";

  explicit PanelStandIn(std::string extensionId = kDefaultExtensionId);
  ~PanelStandIn();
  PanelStandIn(const PanelStandIn&) = delete;
  PanelStandIn& operator=(const PanelStandIn&) = delete;

  // Dispatches com.zavik.event.<command> with `data`; answers the events
  // dispatched while it ran (replies, theme, start-up answers).
  std::vector<plugplug::EventRecord> Send(const std::string& command, const std::string& data);
  // The data of the first "com.zavik.event.result" event, or empty.
  std::string SendForReply(const std::string& command, const std::string& data);

  // Every event seen since the last Take (notifications included).
  std::vector<plugplug::EventRecord> Take();

  const std::string& ExtensionId() const { return extensionId_; }

 private:
  std::string extensionId_;
  int observer_ = 0;
  std::vector<plugplug::EventRecord> seen_;
};

}  // namespace hostapp
