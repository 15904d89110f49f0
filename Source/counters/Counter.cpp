/*
 * Steps, resets and prints one counter, with both kinds of increment going through a saturating
 * add.
 */
#include "counters/Counter.h"

#include <iomanip>
#include <limits>
#include <sstream>

namespace {

// Signed overflow is undefined; a counter at the end of its range stays there.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Two int32 values can't overflow a 64-bit sum, so the range can be tested after adding.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

void Counter::Increment() { count = SaturatingAdd(count, incrementBy); }

void Counter::IncrementBy(int32_t n) { count = SaturatingAdd(count, n); }

void Counter::Reset() { count = start; }

void Counter::SetCount(int32_t n) { count = n; }

std::string FormatCounterValue(const Counter& counter) {
  std::ostringstream out;
  // The width is a minimum: with padding 3, 7 prints as "007" and 1234 stays whole.
  out << std::setw(counter.padding) << std::setfill('0') << counter.count;
  return out.str();
}
