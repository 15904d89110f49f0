#pragma once
// The freed places of a slab pool, handed back lowest address first. A bit a
// place, slab by slab in address order: taking the lowest is a look at a few
// words, where a heap of addresses sifts through log n of them (opening a
// document after closing another spent a tenth of its time there).
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostapp {

class SlabFreePlaces {
 public:
  SlabFreePlaces(size_t stride, size_t perSlab) : stride_(stride), words_((perSlab + 63) / 64) {}

  bool empty() const { return count_ == 0; }

  // A new slab of the pool, none of its places free.
  void AddSlab(std::byte* begin) {
    const auto at = std::upper_bound(slabs_.begin(), slabs_.end(), begin,
                                     [](std::byte* place, const Slab& slab) { return place < slab.begin; });
    slabs_.insert(at, Slab{begin, 0, std::vector<uint64_t>(words_), 0});  // lowest_ stays a bound
  }

  // A place of one of the slabs, taken before.
  void Put(void* place) {
    auto* byte = static_cast<std::byte*>(place);
    const auto after = std::upper_bound(slabs_.begin(), slabs_.end(), byte,
                                        [](std::byte* p, const Slab& slab) { return p < slab.begin; });
    Slab& slab = *(after - 1);
    const size_t slot = static_cast<size_t>(byte - slab.begin) / stride_;
    slab.bits[slot / 64] |= uint64_t{1} << (slot % 64);
    slab.lowestWord = std::min(slab.lowestWord, slot / 64);
    ++slab.free;
    ++count_;
    lowest_ = std::min(lowest_, static_cast<size_t>(after - slabs_.begin()) - 1);
  }

  // The lowest free place, no longer free; the set must not be empty.
  void* TakeLowest() {
    while (slabs_[lowest_].free == 0) ++lowest_;
    Slab& slab = slabs_[lowest_];
    size_t word = slab.lowestWord;
    while (slab.bits[word] == 0) ++word;
    slab.lowestWord = word;
    const int bit = std::countr_zero(slab.bits[word]);
    slab.bits[word] &= slab.bits[word] - 1;
    --slab.free;
    --count_;
    return slab.begin + (word * 64 + static_cast<size_t>(bit)) * stride_;
  }

 private:
  struct Slab {
    std::byte* begin = nullptr;
    size_t free = 0;
    std::vector<uint64_t> bits;  // bit i set: place i is free
    size_t lowestWord = 0;       // no word before this one has a bit set
  };

  const size_t stride_;
  const size_t words_;
  std::vector<Slab> slabs_;  // ascending by address
  size_t lowest_ = 0;        // no slab before this one has a free place
  size_t count_ = 0;
};

}  // namespace hostapp
