/*
 * Brings a list of ids into the sorted, repeat-free form that the binary search in ContainsId
 * relies on, with a comparison sort for short lists and a radix sort for long ones.
 */
#include "common/ArtIdSet.h"

#include <utility>

namespace {

constexpr size_t kRadixThreshold = 512;

// Least significant digit first, 11-bit digits; the sign bit is flipped so
// that unsigned order is signed order.
void RadixSort(ArtIdSet& ids) {
  constexpr int kBits = 11;
  constexpr uint32_t kBuckets = 1u << kBits;
  std::vector<uint32_t> keys(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) keys[i] = static_cast<uint32_t>(ids[i]) ^ 0x80000000u;
  std::vector<uint32_t> scratch(keys.size());
  std::vector<size_t> counts(kBuckets);
  // Shifts 0, 11 and 22 cover all 32 bits. Each pass is stable, so the order made by the lower
  // digits survives.
  for (int shift = 0; shift < 32; shift += kBits) {
    std::fill(counts.begin(), counts.end(), 0);
    for (uint32_t key : keys) ++counts[(key >> shift) & (kBuckets - 1)];
    size_t total = 0;
    // Turns counts into start offsets: 2, 0, 3 become 0, 2, 2.
    for (size_t& count : counts) total += std::exchange(count, total);
    for (uint32_t key : keys) scratch[counts[(key >> shift) & (kBuckets - 1)]++] = key;
    keys.swap(scratch);
  }
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int32_t>(keys[i] ^ 0x80000000u);
}

}  // namespace

void SortUnique(ArtIdSet& ids) {
  if (ids.size() < kRadixThreshold) {
    std::sort(ids.begin(), ids.end());
  } else {
    RadixSort(ids);
  }
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}
