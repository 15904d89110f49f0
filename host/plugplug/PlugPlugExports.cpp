// The five C functions the library exports, over the one event bus.
#include "EventBus.h"

#define PLUGPLUG_EXPORT extern "C" __attribute__((visibility("default")))

PLUGPLUG_EXPORT int32_t PlugPlugLoadExtension(const char* extensionId) {
  // A null id is answered with 1 here, before the bus sees it.
  if (extensionId == nullptr) return csxs::event::kEventErrorCode_OperationFailed;
  return plugplug::EventBus::Instance().LoadExtension(extensionId);
}

PLUGPLUG_EXPORT int32_t PlugPlugUnloadExtension(const char* extensionId) {
  if (extensionId == nullptr) return csxs::event::kEventErrorCode_OperationFailed;
  return plugplug::EventBus::Instance().UnloadExtension(extensionId);
}

PLUGPLUG_EXPORT int32_t PlugPlugAddEventListener(const char* type, csxs::event::EventListenerFn listener,
                                                 void* context) {
  if (type == nullptr) return csxs::event::kEventErrorCode_OperationFailed;
  // Only type is tested here; listener and context pass on as given, and the same three values are
  // needed later to remove the listener.
  return plugplug::EventBus::Instance().AddListener(type, listener, context);
}

PLUGPLUG_EXPORT int32_t PlugPlugRemoveEventListener(const char* type, csxs::event::EventListenerFn listener,
                                                    void* context) {
  if (type == nullptr) return csxs::event::kEventErrorCode_OperationFailed;
  return plugplug::EventBus::Instance().RemoveListener(type, listener, context);
}

PLUGPLUG_EXPORT int32_t PlugPlugDispatchEvent(const csxs::event::Event* event) {
  // This test has to come before the call, because the bus is handed the dereferenced event.
  if (event == nullptr) return csxs::event::kEventErrorCode_OperationFailed;
  return plugplug::EventBus::Instance().Dispatch(*event);
}
