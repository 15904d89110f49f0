#pragma once
// A record that keeps only its newest entries. The application's records of
// calls (the journal, the actions played, the raster exports asked for) are
// read back for the last few commands; kept whole they would grow with every
// request of a long run.
#include <cstddef>
#include <utility>
#include <vector>

namespace hostapp {

// At least the newest `kKept` entries stay; the oldest go in bulk, so
// adding one is constant time on average.
template <typename Entry, size_t kKept>
class RecentEntries {
 public:
  void Add(Entry entry) {
    if (entries_.size() >= 2 * kKept) entries_.erase(entries_.begin(), entries_.end() - kKept);
    entries_.push_back(std::move(entry));
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;  // oldest first
};

}  // namespace hostapp
