#pragma once
// The parsed form of a pattern: a small tree the compiler turns into code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/regex/CharSet.h"

namespace regex {

constexpr uint32_t kUnbounded = UINT32_MAX;

enum class NodeKind {
  Empty,
  Char,          // one code point (already folded when matching ignores case)
  Class,         // one code point of classes[index]
  Sequence,
  Alternation,
  Group,         // capture > 0 records the child's span
  Look,          // lookahead or lookbehind, maybe negative
  LineStart,
  LineEnd,
  WordBoundary,
  NotWordBoundary,
  BackReference,
  Repeat,
};

struct Node {
  NodeKind kind = NodeKind::Empty;
  char32_t ch = 0;
  uint32_t index = 0;  // class index, capture group, or referenced group
  std::vector<std::unique_ptr<Node>> children;
  bool behind = false;
  bool negative = false;
  uint32_t min = 0;
  uint32_t max = kUnbounded;
  bool greedy = true;
  uint32_t firstCapture = 0;  // captures inside a repeated child: [firstCapture, firstCapture + captureCount)
  uint32_t captureCount = 0;
};

struct ClassMatcher {
  CharSet set;          // holds the folded members too when matching ignores case
  bool invert = false;
};

struct Flags {
  bool icase = false;
  bool multiline = false;
  bool dotAll = false;
  bool unicodeSets = false;
};

struct NamedGroup {
  std::u32string name;
  uint32_t index = 0;
};

struct Tree {
  std::unique_ptr<Node> root;
  std::vector<ClassMatcher> classes;
  std::vector<NamedGroup> names;
  uint32_t captureCount = 0;
  Flags flags;
};

}  // namespace regex
