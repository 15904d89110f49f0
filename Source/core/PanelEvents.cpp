// The panel event callbacks, one per panel command of the command table
// (core/Commands.h), so that the listener triple (type, callback,
// controller) is unique. Each runs its command on the command's road.
#include "core/PanelEvents.h"

#include <array>
#include <string>
#include <utility>

#include "core/CommandFailure.h"
#include "core/Commands.h"
#include "core/PanelController.h"
#include "core/ReplyEvents.h"
#include "core/TeskUtilsPlugin.h"

namespace {

// Only the plug-in's own panels may drive it; events that other extensions
// send under our event names run nothing.
bool IsOwnPanel(const csxs::event::Event* event) {
  if (event == nullptr || event->extensionId == nullptr) return false;
  const std::string sender = event->extensionId;
  return sender == kPanelExtensionId || sender == kTeskUtilsExtensionId;
}

void SendPayloadSafely(TeskPanelController* controller, const Command& command, const std::string& payload) {
  try {
    SendPayloadResult(controller, (gPlugin->*command.payloadHandler)(payload));
  } catch (...) {
    SendPayloadResult(controller, ai::UnicodeString(FailureReply(command.name, "", DescribeCurrentFailure())));
  }
}

void Answer(const Command& command, TeskPanelController* controller, const std::string& payload,
            const std::string& sender) {
  switch (command.panelAnswer) {
    case PanelAnswer::ResultEvent:
      SendResultEvent(controller,
                      RunGuarded(command.name, payload, [&] { return (gPlugin->*command.handler)(payload); }), sender);
      return;
    case PanelAnswer::PayloadResult:
      SendPayloadSafely(controller, command, payload);
      return;
    case PanelAnswer::StartupCallback:
      SendStartupCallback(controller);
      return;
    case PanelAnswer::Nothing:
      (gPlugin->*command.handler)(payload);
      return;
  }
}

void HandleEvent(const Command& command, const csxs::event::Event* event, void* context) {
  auto* controller = static_cast<TeskPanelController*>(context);
  if (gPlugin == nullptr || controller == nullptr || !IsOwnPanel(event)) return;
  const std::string payload = event->data ? event->data : "";
  const std::string sender = event->extensionId;
  try {
    RunOnRoad(command.road, *gPlugin, [&] { Answer(command, controller, payload, sender); });
  } catch (...) {
    // Nothing may leave a callback into the panel library.
  }
}

template <size_t Index>
void Callback(const csxs::event::Event* event, void* context) {
  HandleEvent(kCommands[kPanelRows[Index]], event, context);
}

template <size_t... Indices>
constexpr std::array<PanelListener, sizeof...(Indices)> MakeListeners(std::index_sequence<Indices...>) {
  return {PanelListener{kCommands[kPanelRows[Indices]].name, &Callback<Indices>}...};
}

constexpr auto kListeners = MakeListeners(std::make_index_sequence<kPanelCommandCount>{});
static_assert(kListeners.size() == 77);

}  // namespace

std::span<const PanelListener> PanelListeners() { return kListeners; }
