/*
 * Offers a value type for sets of code points, with a bitmap beside the ranges for quick ASCII
 * lookups. Members that change the ranges must update both.
 */
#pragma once
// A set of code points as sorted, disjoint, non-adjacent ranges.
#include <cstdint>
#include <utility>
#include <vector>

namespace regex {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

class CharSet {
 public:
  using Range = std::pair<char32_t, char32_t>;  // inclusive

  CharSet() = default;
  static CharSet Of(char32_t c) { return Between(c, c); }
  static CharSet Between(char32_t first, char32_t last);
  static CharSet All() { return Between(0, kMaxCodePoint); }
  static CharSet FromRanges(std::vector<Range> ranges);

  void Add(char32_t first, char32_t last);
  void Add(char32_t c) { Add(c, c); }
  void Add(const CharSet& other);
  CharSet Union(const CharSet& other) const;
  CharSet Intersect(const CharSet& other) const;
  CharSet Minus(const CharSet& other) const;
  CharSet Complement() const;

  bool Contains(char32_t c) const;
  bool Empty() const { return ranges_.empty(); }
  bool IsSingle() const { return ranges_.size() == 1 && ranges_[0].first == ranges_[0].second; }
  const std::vector<Range>& Ranges() const { return ranges_; }
  // Comparing ranges is enough because equal sets have the same normalized ranges, and the bitmap
  // follows from them.
  bool operator==(const CharSet& other) const { return ranges_ == other.ranges_; }

 private:
  std::vector<Range> ranges_;
  uint64_t ascii_[2] = {0, 0};  // membership of U+0000..U+007F, kept in step with ranges_
  // Call after editing ranges_ directly: it sorts, merges touching ranges and rebuilds the bitmap
  // from scratch.
  void Normalize();
};

}  // namespace regex
