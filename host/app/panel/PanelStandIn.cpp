/*
 * Plays a panel on the event bus: an observer registered at construction appends what is
 * dispatched to one list. A send clears that list, dispatches between the application's begin and
 * end of a command, and takes the list once before the end and once after it.
 */
#include "panel/PanelStandIn.h"

#include "Application.h"

namespace hostapp {

PanelStandIn::PanelStandIn(std::string extensionId) : extensionId_(std::move(extensionId)) {
  observer_ = plugplug::EventBus::Instance().AddObserver(
      [this](const plugplug::EventRecord& record) { seen_.push_back(record); });
}

// The observer captures this object, so it must not outlive it.
PanelStandIn::~PanelStandIn() { plugplug::EventBus::Instance().RemoveObserver(observer_); }

std::vector<plugplug::EventRecord> PanelStandIn::Send(const std::string& command, const std::string& data) {
  // Events left over from earlier are dropped, so the answer holds this command's alone.
  seen_.clear();
  plugplug::EventRecord request;
  request.type = kEventPrefix + command;
  request.scope = 1;
  request.appId = "ILST";
  request.extensionId = extensionId_;
  request.data = data;
  if (Application* app = Application::Current()) app->BeginCommand();
  plugplug::EventBus::Instance().Dispatch(request);
  // Observers see an event after its listeners ran: the request comes last.
  std::vector<plugplug::EventRecord> during = Take();
  if (!during.empty() && during.back().type == request.type) during.pop_back();
  // What the command left pending (the selection notification) follows it.
  if (Application* app = Application::Current()) app->EndCommand();
  // Taken again, as ending the command can dispatch more events.
  for (plugplug::EventRecord& event : Take()) during.push_back(std::move(event));
  return during;
}

std::string PanelStandIn::SendForReply(const std::string& command, const std::string& data) {
  for (const plugplug::EventRecord& event : Send(command, data)) {
    if (event.type == "com.zavik.event.result") return event.data;
  }
  return {};
}

std::vector<plugplug::EventRecord> PanelStandIn::Take() {
  std::vector<plugplug::EventRecord> taken;
  taken.swap(seen_);
  return taken;
}

}  // namespace hostapp
