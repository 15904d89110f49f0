#pragma once
// The event bus behind the panel event library: the side that the host, the
// panel stand-in and the tests talk to.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlugPlugApi.h"

namespace plugplug {

// An event as delivered, with its texts owned.
struct EventRecord {
  std::string type;
  int32_t scope = 0;
  std::string appId;
  std::optional<std::string> extensionId;
  std::string data;
};

EventRecord ToRecord(const csxs::event::Event& event);

class EventBus {
 public:
  static EventBus& Instance();

  int32_t AddListener(const std::string& type, csxs::event::EventListenerFn listener, void* context);
  int32_t RemoveListener(const std::string& type, csxs::event::EventListenerFn listener, void* context);
  int32_t Dispatch(const csxs::event::Event& event);
  int32_t LoadExtension(const std::string& extensionId);
  int32_t UnloadExtension(const std::string& extensionId);

  // Sends an event with owned texts (the panel's side).
  int32_t Dispatch(const EventRecord& record);

  // Listener types in the order they were added (one entry per listener).
  std::vector<std::string> ListenerTypes() const;
  bool HasListener(const std::string& type) const;

  // Observers see every dispatched event, after its listeners ran.
  using Observer = std::function<void(const EventRecord&)>;
  int AddObserver(Observer observer);
  void RemoveObserver(int id);

  // Makes adding a listener for `type` answer `status`.
  void FailAddListener(const std::string& type, int32_t status);
  void ClearFaults();
  // Forgets all listeners, observers and faults.
  void Reset();

 private:
  struct Listener {
    std::string type;
    csxs::event::EventListenerFn function = nullptr;
    void* context = nullptr;
  };
  std::vector<Listener> listeners_;
  std::map<int, Observer> observers_;
  int nextObserverId_ = 1;
  std::map<std::string, int32_t> addFailures_;
  std::set<std::string> loadedExtensions_;
};

}  // namespace plugplug
