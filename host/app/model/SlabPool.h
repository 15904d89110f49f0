#pragma once
// Places of one size carved from slabs in order, reused lowest address
// first: objects made one after another lie one after another, at one
// stride, and after a batch is freed the next batch fills the same places
// in the same order. Slabs are returned only when the pool goes.
#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <queue>
#include <vector>

namespace hostapp {

class SlabPool {
 public:
  // `stride` must be a multiple of `alignment`.
  SlabPool(size_t stride, std::align_val_t alignment, size_t perSlab)
      : stride_(stride), alignment_(alignment), slabSize_(stride * perSlab) {}
  ~SlabPool() {
    for (std::byte* slab : slabs_) ::operator delete(slab, alignment_);
  }
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  void* Take() {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      void* place = free_.top();
      free_.pop();
      return place;
    }
    if (next_ == end_) {
      slabs_.reserve(slabs_.size() + 1);
      next_ = static_cast<std::byte*>(::operator new(slabSize_, alignment_));
      slabs_.push_back(next_);
      end_ = next_ + slabSize_;
    }
    void* place = next_;
    next_ += stride_;
    return place;
  }

  void Give(void* place) {
    std::lock_guard lock(mutex_);
    free_.push(place);
  }

 private:
  const size_t stride_;
  const std::align_val_t alignment_;
  const size_t slabSize_;
  std::mutex mutex_;
  std::vector<std::byte*> slabs_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::priority_queue<void*, std::vector<void*>, std::greater<>> free_;  // lowest on top
};

}  // namespace hostapp
