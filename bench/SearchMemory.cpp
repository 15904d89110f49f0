// The extra memory of one tag search, apart from the timed benchmarks: the
// peak of live heap bytes above what the document holds, and the heap
// allocations a search makes, per query at 1k, 10k and 100k art.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "GeneratedDocument.h"
#include "tags/TagSearch.h"

namespace {

// Single-threaded counting: this program runs one search at a time.
int64_t gLiveBytes = 0;
int64_t gPeakBytes = 0;
int64_t gAllocations = 0;

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size + 16);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  gLiveBytes += static_cast<int64_t>(size);
  ++gAllocations;
  if (gLiveBytes > gPeakBytes) gPeakBytes = gLiveBytes;
  return static_cast<char*>(block) + 16;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - 16;
  gLiveBytes -= static_cast<int64_t>(*static_cast<size_t*>(block));
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

int main() {
  std::printf("%-10s %8s %12s %14s %16s\n", "search", "art", "peak_MB", "allocations", "allocs_per_art");
  for (int artCount : {1000, 10000, 100000}) {
    bench::GeneratedDocument document(artCount);
    for (const bench::NamedSearch& search : bench::kSearches) {
      FindArtByTagSearch(search.text);  // a first search may set up what later ones reuse
      const int64_t before = gLiveBytes;
      gPeakBytes = before;
      const int64_t allocationsBefore = gAllocations;
      const ArtList found = FindArtByTagSearch(search.text);
      const int64_t allocations = gAllocations - allocationsBefore;
      std::printf("%-10s %8d %12.2f %14lld %16.4f\n", search.name, artCount,
                  static_cast<double>(gPeakBytes - before) / (1024.0 * 1024.0), static_cast<long long>(allocations),
                  static_cast<double>(allocations) / artCount);
    }
  }
  return 0;
}
