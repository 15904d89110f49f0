/*
 * Registers and unregisters one callback per row of PanelListeners, with this controller as the
 * context that each callback gets back. Both loops stop at the first non-zero status and return
 * it, so earlier rows stay done.
 */
#include "core/PanelController.h"

#include "core/PanelEvents.h"

TeskPanelController::TeskPanelController() : HtmlUIController(kPanelExtensionId) {}

int32_t TeskPanelController::AddEventListeners() {
  for (const PanelListener& listener : PanelListeners()) {
    const std::string type = kPanelEventPrefix + std::string(listener.command);
    if (int32_t status = AddEventListener(type.c_str(), listener.callback, this)) return status;
  }
  return 0;
}

// Removal rebuilds the same type, callback and context that AddEventListeners passed, so the two
// loops must build them alike.
int32_t TeskPanelController::RemoveEventListeners() {
  for (const PanelListener& listener : PanelListeners()) {
    const std::string type = kPanelEventPrefix + std::string(listener.command);
    if (int32_t status = RemoveEventListener(type.c_str(), listener.callback, this)) return status;
  }
  return 0;
}
