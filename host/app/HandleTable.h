#pragma once
// Checked handles: a handle is a small creation number disguised as the
// opaque pointer type, so handle values repeat from run to run and a handle
// of something disposed resolves to null instead of dangling.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace hostapp {

// Handles to objects owned elsewhere (by the document model).
template <typename Handle, typename Object>
class HandleTable {
 public:
  Handle HandleOf(Object* object) {
    if (object == nullptr) return nullptr;
    auto [it, added] = ids_.try_emplace(object, objects_.size() + 1);
    if (added) objects_.push_back(object);
    return ToHandle(it->second);
  }

  // Ids are dense creation numbers, so resolving is one index.
  Object* Resolve(Handle handle) const {
    const uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    return id == 0 || id > objects_.size() ? nullptr : objects_[id - 1];
  }

  // The object is gone: its handle resolves to null from now on.
  void Retire(Object* object) {
    auto it = ids_.find(object);
    if (it == ids_.end()) return;
    objects_[it->second - 1] = nullptr;
    ids_.erase(it);
  }

  // Every handle goes stale; numbers are never given out twice.
  void Clear() {
    ids_.clear();
    std::fill(objects_.begin(), objects_.end(), nullptr);
  }

 private:
  static Handle ToHandle(uintptr_t id) { return reinterpret_cast<Handle>(id); }
  std::unordered_map<Object*, uintptr_t> ids_;
  std::vector<Object*> objects_;  // by id - 1; null once retired
};

// Handles to objects the table owns (strings, paths handed to plug-ins).
template <typename Handle, typename Object>
class OwningHandleTable {
 public:
  Handle Add(std::unique_ptr<Object> object) {
    const uintptr_t id = ++lastId_;
    objects_[id] = std::move(object);
    return reinterpret_cast<Handle>(id);
  }

  Object* Resolve(Handle handle) const {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
  }

  bool Dispose(Handle handle) { return objects_.erase(reinterpret_cast<uintptr_t>(handle)) > 0; }
  size_t LiveCount() const { return objects_.size(); }

 private:
  uintptr_t lastId_ = 0;
  std::map<uintptr_t, std::unique_ptr<Object>> objects_;
};

}  // namespace hostapp
