#pragma once
// Checked handles: a handle is a small number disguised as the opaque
// pointer type, so handle values repeat from run to run and a handle of
// something disposed resolves to null instead of dangling.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace hostapp {

// The handle number of an object that is copied as a value: a copy is
// another object, so it starts without a number, and assigning to an
// object keeps its own.
struct HandleNumber {
  uintptr_t value = 0;
  HandleNumber() = default;
  HandleNumber(const HandleNumber&) {}
  HandleNumber& operator=(const HandleNumber&) { return *this; }
  HandleNumber& operator=(uintptr_t number) {
    value = number;
    return *this;
  }
  operator uintptr_t() const { return value; }
};

// Handles to objects owned elsewhere (by the document model), numbered in
// the order they were first handed out. An object with a `handleId` member
// keeps its number itself, so handing out its handle is one load.
template <typename Handle, typename Object>
class HandleTable {
  static constexpr bool kKeepsId = requires(Object& object) { object.handleId; };

 public:
  Handle HandleOf(Object* object) {
    if (object == nullptr) return nullptr;
    if constexpr (kKeepsId) {
      if (object->handleId == 0) object->handleId = Number(object);
      return ToHandle(object->handleId);
    } else {
      auto [it, added] = ids_.try_emplace(object, 0);
      if (added) it->second = Number(object);
      return ToHandle(it->second);
    }
  }

  // Ids are dense, so resolving is one index.
  Object* Resolve(Handle handle) const {
    const uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    return id - 1 < objects_.size() ? objects_[id - 1] : nullptr;
  }

  // The object's handle goes stale (it is about to be freed); its number
  // is never given out again.
  void Forget(Object* object) {
    if (object == nullptr) return;
    if constexpr (kKeepsId) {
      if (object->handleId != 0) objects_[object->handleId - 1] = nullptr;
      object->handleId = 0;
    } else {
      auto it = ids_.find(object);
      if (it == ids_.end()) return;
      objects_[it->second - 1] = nullptr;
      ids_.erase(it);
    }
  }

  // Every handle goes stale; numbers are never given out twice.
  void Clear() {
    for (Object*& object : objects_) {
      if constexpr (kKeepsId) {
        if (object != nullptr) object->handleId = 0;
      }
      object = nullptr;
    }
    ids_.clear();
  }

 private:
  uintptr_t Number(Object* object) {
    objects_.push_back(object);
    return objects_.size();
  }
  static Handle ToHandle(uintptr_t id) { return reinterpret_cast<Handle>(id); }
  std::unordered_map<Object*, uintptr_t> ids_;  // for objects that keep no number
  std::vector<Object*> objects_;                // by id - 1; null once cleared
};

// Handles to objects the table owns (strings, paths handed to plug-ins).
// A handle is a slot number and the slot's generation: a freed slot is
// reused under the next generation, so a stale handle never resolves to
// the object that took its place.
template <typename Handle, typename Object>
class OwningHandleTable {
  static_assert(sizeof(uintptr_t) >= 8, "handles carry a 32-bit generation");

 public:
  Handle Add(std::unique_ptr<Object> object) {
    uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++live_;
    return reinterpret_cast<Handle>((static_cast<uintptr_t>(slot.generation) << 32) | (index + uintptr_t{1}));
  }

  Object* Resolve(Handle handle) const {
    const Slot* slot = SlotOf(handle);
    return slot != nullptr ? slot->object.get() : nullptr;
  }

  bool Dispose(Handle handle) {
    Slot* slot = const_cast<Slot*>(SlotOf(handle));
    if (slot == nullptr || slot->object == nullptr) return false;
    slot->object.reset();
    ++slot->generation;
    free_.push_back(static_cast<uint32_t>(slot - slots_.data()));
    --live_;
    return true;
  }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };

  const Slot* SlotOf(Handle handle) const {
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    const uintptr_t index = (value & 0xFFFFFFFFu) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == (value >> 32) ? &slot : nullptr;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace hostapp
