/*
 * Keeps a code point set in normal form while ranges are added, and builds the set operations on
 * that form. Intersection and complement walk the sorted ranges once; difference is intersection
 * with the complement. Normalize restores the order and the ASCII bitmap after changes that may
 * break them.
 */
#include "text/regex/CharSet.h"

#include <algorithm>

namespace regex {

CharSet CharSet::Between(char32_t first, char32_t last) {
  CharSet set;
  set.Add(first, last);
  return set;
}

CharSet CharSet::FromRanges(std::vector<Range> ranges) {
  CharSet set;
  set.ranges_ = std::move(ranges);
  set.Normalize();
  return set;
}

void CharSet::Add(char32_t first, char32_t last) {
  if (first > last) return;
  // After 97 to 99, adding 101 takes this path, while 100 touches the last range and has to be
  // merged.
  if (ranges_.empty() || first > ranges_.back().second + 1) {
    // In order and apart from the rest: no merging needed.
    ranges_.emplace_back(first, last);
    for (char32_t c = first; c <= std::min<char32_t>(last, 127); ++c) ascii_[c >> 6] |= uint64_t{1} << (c & 63);
    return;
  }
  ranges_.emplace_back(first, last);
  Normalize();
}

void CharSet::Add(const CharSet& other) {
  ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end());
  Normalize();
}

CharSet CharSet::Union(const CharSet& other) const {
  CharSet out = *this;
  out.Add(other);
  return out;
}

// Collects the gaps: next is the first code point not yet covered, so a range starting at next
// leaves no gap before it.
CharSet CharSet::Complement() const {
  CharSet out;
  char32_t next = 0;
  for (const Range& r : ranges_) {
    if (r.first > next) out.ranges_.emplace_back(next, r.first - 1);
    next = r.second + 1;
  }
  if (next <= kMaxCodePoint) out.ranges_.emplace_back(next, kMaxCodePoint);
  out.Normalize();
  return out;
}

CharSet CharSet::Intersect(const CharSet& other) const {
  CharSet out;
  size_t i = 0, j = 0;
  while (i < ranges_.size() && j < other.ranges_.size()) {
    const char32_t lo = std::max(ranges_[i].first, other.ranges_[j].first);
    const char32_t hi = std::min(ranges_[i].second, other.ranges_[j].second);
    if (lo <= hi) out.ranges_.emplace_back(lo, hi);
    // The range that ends first can't meet anything further, so it is the one to move past.
    if (ranges_[i].second < other.ranges_[j].second) {
      ++i;
    } else {
      ++j;
    }
  }
  out.Normalize();
  return out;
}

CharSet CharSet::Minus(const CharSet& other) const { return Intersect(other.Complement()); }

bool CharSet::Contains(char32_t c) const {
  if (c < 128) return (ascii_[c >> 6] >> (c & 63)) & 1;
  // Finds the first range starting after c; only the range before it can hold c.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                             [](char32_t value, const Range& r) { return value < r.first; });
  return it != ranges_.begin() && std::prev(it)->second >= c;
}

void CharSet::Normalize() {
  if (!std::is_sorted(ranges_.begin(), ranges_.end())) std::sort(ranges_.begin(), ranges_.end());
  size_t kept = 0;
  for (size_t i = 0; i < ranges_.size(); ++i) {
    // The + 1 also joins neighbours: 1 to 3 and 4 to 6 become 1 to 6.
    if (kept > 0 && ranges_[i].first <= ranges_[kept - 1].second + 1) {
      ranges_[kept - 1].second = std::max(ranges_[kept - 1].second, ranges_[i].second);
    } else {
      ranges_[kept++] = ranges_[i];
    }
  }
  ranges_.resize(kept);
  ascii_[0] = ascii_[1] = 0;
  for (const Range& r : ranges_) {
    if (r.first >= 128) break;
    for (char32_t c = r.first; c <= std::min<char32_t>(r.second, 127); ++c) ascii_[c >> 6] |= uint64_t{1} << (c & 63);
  }
}

}  // namespace regex
