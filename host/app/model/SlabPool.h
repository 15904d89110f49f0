#pragma once
// Places of one size carved from slabs in order, reused lowest address
// first: objects made one after another lie one after another, at one
// stride, and after a batch is freed the next batch fills the same places
// in the same order. Slabs are returned only when the pool goes. A new
// slab's pages are made in one call: art comes by the thousand, and a fault
// a page costs more than the page. A slab of whole huge pages is placed on
// them and asks for them: a pass over a large document touches every page
// its art lie on, and with small pages it waits on address translation as
// much as on memory.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "model/SlabFreePlaces.h"

namespace hostapp {

class SlabPool {
 public:
  static constexpr size_t kHugePage = size_t{2} << 20;

  // `stride` must be a multiple of `alignment`.
  SlabPool(size_t stride, std::align_val_t alignment, size_t perSlab)
      : stride_(stride),
        slabSize_(stride * perSlab),
        alignment_(slabSize_ >= kHugePage ? std::max(alignment, std::align_val_t{kHugePage}) : alignment),
        free_(stride, perSlab) {}
  ~SlabPool() {
    for (std::byte* slab : slabs_) ::operator delete(slab, alignment_);
  }
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  void* Take() {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) return free_.TakeLowest();
    if (next_ == end_) {
      slabs_.reserve(slabs_.size() + 1);
      auto* slab = static_cast<std::byte*>(::operator new(slabSize_, alignment_));
      try {
        free_.AddSlab(slab);
      } catch (...) {
        ::operator delete(slab, alignment_);
        throw;
      }
      slabs_.push_back(slab);
      next_ = slab;
      end_ = next_ + slabSize_;
      AskForHugePages(next_, end_);
      Populate(next_, end_);
    }
    void* place = next_;
    next_ += stride_;
    return place;
  }

  void Give(void* place) {
    std::lock_guard lock(mutex_);
    free_.Put(place);
  }

 private:
  // Advice for the whole pages of [begin, end), pages of `page` bytes.
  static void AdviseWholePages(std::byte* begin, std::byte* end, uintptr_t page, int advice) {
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const uintptr_t last = reinterpret_cast<uintptr_t>(end) / page * page;
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, advice);
  }

  // Huge pages where they fit whole; only a hint.
  static void AskForHugePages(std::byte* begin, std::byte* end) {
#ifdef MADV_HUGEPAGE
    AdviseWholePages(begin, end, kHugePage, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)end;
#endif
  }

  // Every whole page made at once; nothing where the system can't.
  static void Populate(std::byte* begin, std::byte* end) {
#ifdef MADV_POPULATE_WRITE
    static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    AdviseWholePages(begin, end, page, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)end;
#endif
  }

  const size_t stride_;
  const size_t slabSize_;
  const std::align_val_t alignment_;
  std::mutex mutex_;
  std::vector<std::byte*> slabs_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  SlabFreePlaces free_;
};

}  // namespace hostapp
