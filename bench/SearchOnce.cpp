// One tag search, repeated, for instruction counts under callgrind
// (bench/callgrind-per-art collects inside RunSearches only):
//   zavik_search_once ART_COUNT SEARCH [REPEATS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GeneratedDocument.h"
#include "tags/TagSearch.h"

// Not inlined, so callgrind can collect inside it alone.
__attribute__((noinline)) size_t RunSearches(const std::string& search, int repeats) {
  size_t found = 0;
  for (int i = 0; i < repeats; ++i) found += FindArtByTagSearch(search).size();
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: zavik_search_once ART_COUNT SEARCH [REPEATS]\n", stderr);
    return 1;
  }
  const int artCount = std::atoi(argv[1]);
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 1;
  bench::GeneratedDocument document(artCount);
  RunSearches(argv[2], 1);  // a first search may set up what later ones reuse
  std::printf("%zu\n", RunSearches(argv[2], repeats));
  return 0;
}
