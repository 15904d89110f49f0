#pragma once
// Owning pointers that keep the records holding them copyable, so that an
// undo record is a plain copy of the record: DeepPointer copies what it
// points to, CachePointer (a cache rebuilt on demand) copies as empty.
#include <memory>
#include <utility>

namespace hostapp {

// What both share: ownership and access; copying is the derived class's.
template <typename T>
class OwningPointer {
 public:
  T* get() const { return owned_.get(); }
  T* operator->() const { return owned_.get(); }
  T& operator*() const { return *owned_; }
  explicit operator bool() const { return owned_ != nullptr; }
  bool operator==(std::nullptr_t) const { return owned_ == nullptr; }
  void reset() { owned_.reset(); }
  std::unique_ptr<T> release() { return std::move(owned_); }

 protected:
  OwningPointer() = default;
  explicit OwningPointer(std::unique_ptr<T> owned) : owned_(std::move(owned)) {}
  std::unique_ptr<T> owned_;
};

// `Clone(const T&)` found by lookup makes the copy.
template <typename T>
class DeepPointer : public OwningPointer<T> {
 public:
  DeepPointer() = default;
  DeepPointer(std::nullptr_t) {}
  DeepPointer(std::unique_ptr<T> owned) : OwningPointer<T>(std::move(owned)) {}
  DeepPointer(const DeepPointer& other) : OwningPointer<T>(other.owned_ ? Clone(*other.owned_) : nullptr) {}
  DeepPointer(DeepPointer&&) noexcept = default;
  DeepPointer& operator=(const DeepPointer& other) {
    if (this != &other) this->owned_ = other.owned_ ? Clone(*other.owned_) : nullptr;
    return *this;
  }
  DeepPointer& operator=(DeepPointer&&) noexcept = default;
  DeepPointer& operator=(std::unique_ptr<T> owned) {
    this->owned_ = std::move(owned);
    return *this;
  }
};

template <typename T>
class CachePointer : public OwningPointer<T> {
 public:
  CachePointer() = default;
  CachePointer(const CachePointer&) {}
  CachePointer(CachePointer&&) noexcept = default;
  CachePointer& operator=(const CachePointer& other) {
    if (this != &other) this->owned_.reset();
    return *this;
  }
  CachePointer& operator=(CachePointer&&) noexcept = default;
  CachePointer& operator=(std::unique_ptr<T> owned) {
    this->owned_ = std::move(owned);
    return *this;
  }
};

}  // namespace hostapp
