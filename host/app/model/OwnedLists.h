#pragma once
// Undo records of lists of owned objects (swatches, custom colours, named
// styles, text styles): which objects a list held, in which order, with
// their values. Restoring swaps a record with the live lists, so the same
// record undoes and redoes. Objects the restored lists do not hold are
// parked in the record, never freed, so handles to them stay valid and
// resolve again after a redo.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hostapp {

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

template <class T>
struct OwnedListState {
  std::vector<T*> order;
  std::vector<T> values;
};

template <class T>
OwnedListState<T> StateOf(const OwnedList<T>& list) {
  OwnedListState<T> state;
  state.order.reserve(list.size());
  state.values.reserve(list.size());
  for (const auto& item : list) {
    state.order.push_back(item.get());
    state.values.push_back(*item);
  }
  return state;
}

// Objects of one type that several lists share (a swatch moves between the
// swatch list and its removed list).
template <class T>
class OwnedPool {
 public:
  void Take(OwnedList<T>& list) {
    for (auto& item : list) owned_.emplace(item.get(), std::move(item));
    list.clear();
  }
  // Rebuilds `list` as `state` says, each object getting its recorded value.
  void Give(OwnedList<T>& list, OwnedListState<T>& state) {
    list.clear();
    for (size_t i = 0; i < state.order.size(); ++i) {
      auto found = owned_.find(state.order[i]);
      if (found == owned_.end()) {
        // A list that frees what it removes (named styles): the object comes
        // back as a new one of the recorded value.
        list.push_back(std::make_unique<T>(std::move(state.values[i])));
        continue;
      }
      *found->second = std::move(state.values[i]);
      list.push_back(std::move(found->second));
      owned_.erase(found);
    }
  }
  // What no list holds now.
  void Park(OwnedList<T>& parked) {
    for (auto& [key, item] : owned_) parked.push_back(std::move(item));
    owned_.clear();
  }

 private:
  std::unordered_map<T*, std::unique_ptr<T>> owned_;
};

// The same for objects kept by name.
template <class T>
using OwnedMap = std::map<std::string, std::unique_ptr<T>>;

template <class T>
struct OwnedMapState {
  std::vector<std::pair<std::string, T*>> entries;
  std::vector<T> values;
};

template <class T>
OwnedMapState<T> StateOf(const OwnedMap<T>& map) {
  OwnedMapState<T> state;
  for (const auto& [name, item] : map) {
    state.entries.emplace_back(name, item.get());
    state.values.push_back(*item);
  }
  return state;
}

// Swaps `map` with `state`; what the restored map does not hold goes to `parked`.
template <class T>
void SwapOwnedMap(OwnedMap<T>& map, OwnedMapState<T>& state, OwnedList<T>& parked) {
  OwnedMapState<T> now = StateOf(map);
  std::unordered_map<T*, std::unique_ptr<T>> owned;
  for (auto& [name, item] : map) owned.emplace(item.get(), std::move(item));
  for (auto& item : parked) owned.emplace(item.get(), std::move(item));
  map.clear();
  parked.clear();
  for (size_t i = 0; i < state.entries.size(); ++i) {
    auto found = owned.find(state.entries[i].second);
    if (found == owned.end()) continue;
    *found->second = std::move(state.values[i]);
    map.emplace(state.entries[i].first, std::move(found->second));
    owned.erase(found);
  }
  for (auto& [key, item] : owned) parked.push_back(std::move(item));
  state = std::move(now);
}

}  // namespace hostapp
