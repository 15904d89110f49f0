// Storage of art objects. A document of many art is walked front to back
// again and again (matching, reading tags); art taken from a slab pool in
// the order they are made sit at one stride, which the processor's
// prefetching follows, where art scattered over the general heap each cost
// a cache miss.
//
// Under the address sanitizer every art comes from the general heap, so
// that a use after free is still caught.
#include <atomic>

#include "model/Art.h"
#include "model/SlabPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZAVIK_ART_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAVIK_ART_POOL 0
#endif
#endif
#ifndef ZAVIK_ART_POOL
#define ZAVIK_ART_POOL 1
#endif

namespace hostapp {
namespace {

constexpr std::align_val_t kArtAlignment{alignof(Art)};

std::atomic<size_t> liveArt{0};

#if ZAVIK_ART_POOL

// Slabs of two huge pages (the last art reaching a little past them).
constexpr size_t kArtsPerSlab = 2 * SlabPool::kHugePage / sizeof(Art) + 1;

SlabPool& Pool() {
  static auto* pool = new SlabPool(sizeof(Art), kArtAlignment, kArtsPerSlab);  // outlives every art
  return *pool;
}

// Nothing derives from Art, so every request is one art's size.
void* TakeArt(size_t) { return Pool().Take(); }
void GiveArt(void* art) { Pool().Give(art); }

#else

void* TakeArt(size_t size) { return ::operator new(size, kArtAlignment); }
void GiveArt(void* art) { ::operator delete(art, kArtAlignment); }

#endif

}  // namespace

void* Art::operator new(size_t size) {
  void* art = TakeArt(size);
  liveArt.fetch_add(1, std::memory_order_relaxed);
  return art;
}
void* Art::operator new(size_t size, std::align_val_t) { return Art::operator new(size); }
void Art::operator delete(void* art) noexcept {
  if (art == nullptr) return;
  liveArt.fetch_sub(1, std::memory_order_relaxed);
  GiveArt(art);
}
void Art::operator delete(void* art, std::align_val_t) noexcept { Art::operator delete(art); }

size_t Art::LiveCount() { return liveArt.load(std::memory_order_relaxed); }

}  // namespace hostapp
