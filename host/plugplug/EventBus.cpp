/*
 * Delivers events synchronously to the listeners registered for their type, in the order they were
 * added, and then to the observers. Listeners receive the event with borrowed text pointers,
 * observers a copy that owns its texts; the record form of Dispatch lends its strings and joins
 * the same path. All state sits in one shared instance and is used without a lock, so callers must
 * not use it from several threads at once.
 */
#include "EventBus.h"

#include <algorithm>

namespace plugplug {

using csxs::event::kEventErrorCode_OperationFailed;
using csxs::event::kEventErrorCode_Success;

// Null texts become empty strings, but a null extensionId stays unset, so dispatching the record
// again passes null for it.
EventRecord ToRecord(const csxs::event::Event& event) {
  EventRecord record;
  record.type = event.type ? event.type : "";
  record.scope = event.scope;
  record.appId = event.appId ? event.appId : "";
  if (event.extensionId) record.extensionId = event.extensionId;
  record.data = event.data ? event.data : "";
  return record;
}

EventBus& EventBus::Instance() {
  static EventBus bus;
  return bus;
}

int32_t EventBus::AddListener(const std::string& type, csxs::event::EventListenerFn listener, void* context) {
  if (listener == nullptr || type.empty()) return kEventErrorCode_OperationFailed;
  // A fault set for the type wins even over a listener that is already registered, and nothing is
  // added.
  if (auto fault = addFailures_.find(type); fault != addFailures_.end()) return fault->second;
  // Identity is type, function and context together, so one function may be registered twice with
  // different contexts. Adding an exact duplicate succeeds without a second entry, and a single
  // RemoveListener then undoes both calls.
  const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.type == type && l.function == listener && l.context == context;
  });
  if (!known) listeners_.push_back({type, listener, context});
  return kEventErrorCode_Success;
}

int32_t EventBus::RemoveListener(const std::string& type, csxs::event::EventListenerFn listener, void* context) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.type == type && l.function == listener && l.context == context;
  });
  if (it == listeners_.end()) return kEventErrorCode_OperationFailed;
  listeners_.erase(it);
  return kEventErrorCode_Success;
}

int32_t EventBus::Dispatch(const csxs::event::Event& event) {
  if (event.type == nullptr) return kEventErrorCode_OperationFailed;
  // Listeners may add or remove listeners or dispatch in turn.
  const std::vector<Listener> targets = listeners_;
  // Walking the copy means that a listener removed during this dispatch is still called, so its
  // context has to stay valid until the dispatch ends. One added meanwhile first sees the next
  // event.
  for (const Listener& listener : targets) {
    if (listener.type == event.type) listener.function(&event, listener.context);
  }
  // Read only after the listeners ran, so an observer that a listener has just added sees this
  // event too. The owned copy is made only when there is somebody to receive it.
  if (!observers_.empty()) {
    const EventRecord record = ToRecord(event);
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(record);
  }
  return kEventErrorCode_Success;
}

int32_t EventBus::Dispatch(const EventRecord& record) {
  // The pointers set here borrow from the record and hold only as long as it does; a listener that
  // wants to keep a text must copy it.
  csxs::event::Event event;
  event.type = record.type.c_str();
  event.scope = record.scope;
  event.appId = record.appId.c_str();
  event.extensionId = record.extensionId ? record.extensionId->c_str() : nullptr;
  event.data = record.data.c_str();
  return Dispatch(event);
}

int32_t EventBus::LoadExtension(const std::string& extensionId) {
  // A set keeps one entry however often an extension is loaded, so one unload clears it and a
  // second one fails.
  loadedExtensions_.insert(extensionId);
  return kEventErrorCode_Success;
}

int32_t EventBus::UnloadExtension(const std::string& extensionId) {
  return loadedExtensions_.erase(extensionId) ? kEventErrorCode_Success : kEventErrorCode_OperationFailed;
}

std::vector<std::string> EventBus::ListenerTypes() const {
  std::vector<std::string> types;
  for (const Listener& l : listeners_) types.push_back(l.type);
  return types;
}

bool EventBus::HasListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.type == type; });
}

int EventBus::AddObserver(Observer observer) {
  observers_[nextObserverId_] = std::move(observer);
  return nextObserverId_++;
}

void EventBus::RemoveObserver(int id) { observers_.erase(id); }

void EventBus::FailAddListener(const std::string& type, int32_t status) { addFailures_[type] = status; }

void EventBus::ClearFaults() { addFailures_.clear(); }

// nextObserverId_ is left as it is, so an id handed out before the reset cannot remove an observer
// added after it.
void EventBus::Reset() {
  listeners_.clear();
  observers_.clear();
  addFailures_.clear();
  loadedExtensions_.clear();
}

}  // namespace plugplug
