#pragma once
// Sets of art ids kept as sorted vectors: ascending signed order, each id
// once.
#include <algorithm>
#include <cstdint>
#include <vector>

using ArtIdSet = std::vector<int32_t>;

// Sorts (a radix sort for long lists) and removes repeats.
void SortUnique(ArtIdSet& ids);

inline bool ContainsId(const ArtIdSet& ids, int32_t id) { return std::binary_search(ids.begin(), ids.end(), id); }
