#pragma once
// The public interface of the panel event library, as a plug-in sees it
// after loading the library at run time and looking its functions up.

#include <cstdint>

namespace csxs::event {

// One panel event. Every text is zero-terminated UTF-8; extensionId may be null.
struct Event {
  const char* type = nullptr;
  int32_t scope = 0;                  // 1 = the whole application
  const char* appId = nullptr;        // the host's id, "ILST"
  const char* extensionId = nullptr;  // sender, or receiver of a reply
  const char* data = nullptr;
};

constexpr int32_t kEventScopeApplication = 1;

enum EventErrorCode : int32_t {
  kEventErrorCode_Success = 0,
  kEventErrorCode_OperationFailed = 1,
};

// Called on the host's main thread for each event of the registered type.
using EventListenerFn = void (*)(const Event* event, void* context);

}  // namespace csxs::event

// The five functions, by the names the library exports them under.
constexpr const char* kPlugPlugLibraryName = "libPlugPlugOwl.so";
constexpr const char* kPlugPlugLoadExtensionName = "PlugPlugLoadExtension";
constexpr const char* kPlugPlugUnloadExtensionName = "PlugPlugUnloadExtension";
constexpr const char* kPlugPlugAddEventListenerName = "PlugPlugAddEventListener";
constexpr const char* kPlugPlugRemoveEventListenerName = "PlugPlugRemoveEventListener";
constexpr const char* kPlugPlugDispatchEventName = "PlugPlugDispatchEvent";

extern "C" {
// Loads / unloads an HTML extension by id. 0 on success.
using PlugPlugLoadExtensionFn = int32_t (*)(const char* extensionId);
using PlugPlugUnloadExtensionFn = int32_t (*)(const char* extensionId);
// Adds a listener for events of `type`. The triple (type, listener, context)
// identifies it; adding the same triple twice keeps one. 0 on success.
using PlugPlugAddEventListenerFn = int32_t (*)(const char* type, csxs::event::EventListenerFn listener,
                                               void* context);
// Removes the listener with that triple. 1 when there is none.
using PlugPlugRemoveEventListenerFn = int32_t (*)(const char* type, csxs::event::EventListenerFn listener,
                                                  void* context);
// Delivers the event synchronously to every listener of its type, in the
// order they were added. 0 on success, also when nobody listens.
using PlugPlugDispatchEventFn = int32_t (*)(const csxs::event::Event* event);
}
