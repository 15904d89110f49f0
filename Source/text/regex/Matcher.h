#pragma once
// The backtracking matcher: runs a program over UTF-32 text within a step budget.
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/regex/Program.h"

namespace regex {

constexpr uint64_t kStepBudget = 5'000'000;       // steps a search may take
constexpr size_t kMaxBacktrackPoints = 1'000'000; // saved alternatives a search may hold

enum class Outcome { Found, NotFound, BudgetExhausted };

struct Captures {
  std::vector<int64_t> slots;  // start and end of the match, then of each group; -1 unset
  int64_t Start(uint32_t group = 0) const { return slots[2 * group]; }
  int64_t End(uint32_t group = 0) const { return slots[2 * group + 1]; }
  bool Set(uint32_t group) const { return slots[2 * group] >= 0 && slots[2 * group + 1] >= 0; }
};

// The leftmost match starting at `from` or later. Anchored: only a match
// starting at `from`; notEmpty: an empty match does not count.
Outcome Search(const Program& program, std::u32string_view text, size_t from, bool anchored, bool notEmpty,
               Captures& captures);

}  // namespace regex
