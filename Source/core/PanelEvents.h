#pragma once
// The panel events in registration order, each with its own callback.
#include <span>

#include "PlugPlugApi.h"

struct PanelListener {
  const char* command = nullptr;
  csxs::event::EventListenerFn callback = nullptr;
};

std::span<const PanelListener> PanelListeners();
