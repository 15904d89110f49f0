// One tag search, repeated, for instruction counts under callgrind
// (bench/callgrind-per-art collects inside MeasuredSearches only):
//   zavik_search_once ART_COUNT SEARCH [REPEATS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GeneratedDocument.h"
#include "tags/TagSearch.h"

namespace {

size_t Search(const std::string& search, int repeats) {
  size_t found = 0;
  for (int i = 0; i < repeats; ++i) found += FindArtByTagSearch(search).size();
  return found;
}

}  // namespace

// Not inlined, so that callgrind can collect inside the measured searches
// alone and leave out the first one, which may set up what later ones reuse.
__attribute__((noinline)) size_t WarmUpSearch(const std::string& search) { return Search(search, 1); }
__attribute__((noinline)) size_t MeasuredSearches(const std::string& search, int repeats) {
  return Search(search, repeats);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: zavik_search_once ART_COUNT SEARCH [REPEATS]\n", stderr);
    return 1;
  }
  const int artCount = std::atoi(argv[1]);
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 1;
  bench::GeneratedDocument document(artCount);
  WarmUpSearch(argv[2]);
  std::printf("%zu\n", MeasuredSearches(argv[2], repeats));
  return 0;
}
