#pragma once
// Code for the backtracking matcher, compiled from the tree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/regex/Tree.h"

namespace regex {

enum class Op : uint8_t {
  Char,             // a: the code point
  Class,            // a: the class
  Split,            // go to x, on failure to y
  Jump,             // x
  Save,             // register a = position
  ClearCaptures,    // capture registers [a, b) unset
  LineStart,
  LineEnd,
  WordBoundary,
  NotWordBoundary,
  BackReference,    // group a
  RepeatStart,      // counter register a = 0
  RepeatCheck,      // counter a, min b, max c; the body follows, the exit is x
  RepeatEnd,        // counter a, start-position register b, min c; loops to x
  SimpleRepeat,     // the one-character instruction at pc + 1, min b, max c; continues at x
  Look,             // the body follows up to LookEnd; continues at x
  LookEnd,
  Match,
};

struct Inst {
  Op op = Op::Match;
  bool backward = false;  // reads the code point before the position (inside lookbehind)
  bool greedy = true;
  bool negative = false;
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
  uint32_t x = 0;
  uint32_t y = 0;
};

// What a match must start with, to skip hopeless start positions quickly.
struct FirstChar {
  std::u32string prefix;  // case-sensitive literal text every match begins with, when longer than one
  bool single = false;    // exactly `ch` (case-sensitive)
  char32_t ch = 0;
  CharSet set;          // else: the (folded when ignoring case) first code point is in set
};

struct Program {
  std::vector<Inst> code;
  std::vector<ClassMatcher> classes;
  std::vector<NamedGroup> names;
  uint32_t captureCount = 0;      // groups, without the whole match
  uint32_t registerCount = 0;     // capture registers 2 * (captureCount + 1), then counters and positions
  bool icase = false;
  bool multiline = false;
  bool anchoredAtStart = false;   // begins with ^ outside multiline mode
  std::optional<FirstChar> first;
  std::u32string literal;         // the whole pattern when it is case-sensitive literal text
};

Program Compile(Tree tree);

}  // namespace regex
