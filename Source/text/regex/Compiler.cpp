/*
 * Turns a parsed regex tree into a linear program and derives hints about how a match must begin.
 * The emitter walks the tree recursively and appends instructions, filling in jump targets once
 * the code they skip has been emitted. A backward flag is passed down, so the inside of a
 * lookbehind is laid out from right to left. Registers start with two per capture, the whole match
 * being capture 0, followed by two for each general loop.
 */
#include <utility>

#include "text/regex/Program.h"

namespace regex {
namespace {

class Compiler {
 public:
  explicit Compiler(Program& program) : program_(program) {}

  void Emit(const Node& node, bool backward) {
    switch (node.kind) {
      case NodeKind::Empty:
        return;
      case NodeKind::Char:
        Add({.op = Op::Char, .backward = backward, .a = node.ch});
        return;
      case NodeKind::Class:
        Add({.op = Op::Class, .backward = backward, .a = node.index});
        return;
      case NodeKind::Sequence:
        if (backward) {
          for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) Emit(**it, backward);
        } else {
          for (const auto& child : node.children) Emit(*child, backward);
        }
        return;
      case NodeKind::Alternation:
        EmitAlternation(node, backward);
        return;
      case NodeKind::Group:
        // Index 0 belongs to the whole match, so a group with that index records nothing and only
        // its content is emitted.
        if (node.index == 0) return Emit(*node.children[0], backward);
        // Lookbehind walks right to left, so the end is recorded first.
        Add({.op = Op::Save, .a = 2 * node.index + (backward ? 1 : 0)});
        Emit(*node.children[0], backward);
        Add({.op = Op::Save, .a = 2 * node.index + (backward ? 0 : 1)});
        return;
      case NodeKind::Look: {
        const size_t look = Add({.op = Op::Look, .backward = node.behind, .negative = node.negative});
        // The content takes its direction from the look itself, not from the code around it, so a
        // lookahead inside a lookbehind still runs forward.
        Emit(*node.children[0], node.behind);
        Add({.op = Op::LookEnd});
        // Points past LookEnd, where matching goes on after the assertion. The instruction is
        // reached by its index because emitting the content may have moved the vector's storage.
        program_.code[look].x = Here();
        return;
      }
      case NodeKind::LineStart:
        Add({.op = Op::LineStart});
        return;
      case NodeKind::LineEnd:
        Add({.op = Op::LineEnd});
        return;
      case NodeKind::WordBoundary:
        Add({.op = Op::WordBoundary});
        return;
      case NodeKind::NotWordBoundary:
        Add({.op = Op::NotWordBoundary});
        return;
      case NodeKind::BackReference:
        Add({.op = Op::BackReference, .backward = backward, .a = node.index});
        return;
      case NodeKind::Repeat:
        EmitRepeat(node, backward);
        return;
    }
  }

 private:
  Program& program_;

  uint32_t Here() const { return static_cast<uint32_t>(program_.code.size()); }
  size_t Add(Inst inst) {
    program_.code.push_back(inst);
    return program_.code.size() - 1;
  }

  // For a|b starting at 0 the code is: 0 Split with x = 1 and y = 3, 1 Char a, 2 Jump to 4, 3 Char
  // b. The jumps are collected and set at the end, since the common exit isn't known earlier.
  void EmitAlternation(const Node& node, bool backward) {
    // Each alternative but the last: try it, else go on to the next one.
    std::vector<size_t> jumps;
    for (size_t i = 0; i + 1 < node.children.size(); ++i) {
      const size_t split = Add({.op = Op::Split});
      program_.code[split].x = Here();
      Emit(*node.children[i], backward);
      jumps.push_back(Add({.op = Op::Jump}));
      program_.code[split].y = Here();
    }
    Emit(*node.children.back(), backward);
    for (size_t jump : jumps) program_.code[jump].x = Here();
  }

  static bool IsSingleChar(const Node& node) { return node.kind == NodeKind::Char || node.kind == NodeKind::Class; }

  // A general loop is RepeatStart, RepeatCheck, Save, an optional ClearCaptures, the body, and
  // RepeatEnd leading back to the check; the check's x is the exit. A maximum of 0 emits nothing
  // at all.
  void EmitRepeat(const Node& node, bool backward) {
    const Node& body = *node.children[0];
    if (node.max == 0) return;
    if (IsSingleChar(body)) {
      // One code point a step: no captures to reset and no empty iterations to stop.
      const size_t repeat = Add({.op = Op::SimpleRepeat, .greedy = node.greedy, .b = node.min, .c = node.max});
      Emit(body, backward);
      program_.code[repeat].x = Here();
      return;
    }
    const uint32_t counter = program_.registerCount++;
    // Holds the position where the current iteration began, so that RepeatEnd can compare against
    // it and notice an iteration that consumed nothing.
    const uint32_t start = program_.registerCount++;
    Add({.op = Op::RepeatStart, .a = counter});
    const uint32_t check = Here();
    Add({.op = Op::RepeatCheck, .greedy = node.greedy, .a = counter, .b = node.min, .c = node.max});
    Add({.op = Op::Save, .a = start});
    if (node.captureCount > 0) {
      // The range is half open and covers two registers per group: first capture 2 with a count of
      // 1 clears registers 4 and 5.
      Add({.op = Op::ClearCaptures, .a = 2 * node.firstCapture, .b = 2 * (node.firstCapture + node.captureCount)});
    }
    Emit(body, backward);
    Add({.op = Op::RepeatEnd, .a = counter, .b = start, .c = node.min, .x = check});
    program_.code[check].x = Here();
  }
};

// The code points a match can start with, when every way through the node begins with one.
std::optional<CharSet> FirstSet(const Node& node, const Program& program, bool& consumes) {
  // Tells two results apart: an empty set with consumes false means that the node takes no
  // character, while nullopt means that no reliable set exists.
  consumes = false;
  switch (node.kind) {
    case NodeKind::Char:
      consumes = true;
      return CharSet::Of(node.ch);
    case NodeKind::Class: {
      consumes = true;
      const ClassMatcher& matcher = program.classes[node.index];
      return matcher.invert ? matcher.set.Complement() : matcher.set;
    }
    case NodeKind::Empty:
    case NodeKind::LineStart:
    case NodeKind::LineEnd:
    case NodeKind::WordBoundary:
    case NodeKind::NotWordBoundary:
    case NodeKind::Look:
      return CharSet{};
    case NodeKind::Group:
      return FirstSet(*node.children[0], program, consumes);
    case NodeKind::Repeat: {
      // The body may be skipped, so a match could begin with whatever follows: a*b can start with
      // b.
      if (node.min == 0) return std::nullopt;
      return FirstSet(*node.children[0], program, consumes);
    }
    case NodeKind::Sequence:
      for (const auto& child : node.children) {
        bool childConsumes = false;
        auto set = FirstSet(*child, program, childConsumes);
        if (!set) return std::nullopt;
        // Nodes that take no character are passed over, so ^ab yields the set of a.
        if (childConsumes) {
          consumes = true;
          return set;
        }
      }
      return CharSet{};
    case NodeKind::Alternation: {
      CharSet all;
      for (const auto& child : node.children) {
        bool childConsumes = false;
        auto set = FirstSet(*child, program, childConsumes);
        // One alternative without a known first character spoils the whole set, as in a|^.
        if (!set || !childConsumes) return std::nullopt;
        all.Add(*set);
      }
      consumes = true;
      return all;
    }
    case NodeKind::BackReference:
      // The captured text may be empty and isn't known at compile time.
      return std::nullopt;
  }
  return std::nullopt;
}

std::u32string LiteralPrefix(const Node& node) {
  std::u32string prefix;
  if (node.kind != NodeKind::Sequence) return prefix;
  for (const auto& child : node.children) {
    if (child->kind != NodeKind::Char) break;
    prefix += child->ch;
  }
  return prefix;
}

// Looks only at the leading node, through groups and sequences. An alternation gives false even if
// each branch starts with ^, which merely forgoes the hint.
bool StartsWithLineStart(const Node& node) {
  if (node.kind == NodeKind::LineStart) return true;
  if (node.kind == NodeKind::Sequence && !node.children.empty()) return StartsWithLineStart(*node.children[0]);
  if (node.kind == NodeKind::Group) return StartsWithLineStart(*node.children[0]);
  return false;
}

}  // namespace

Program Compile(Tree tree) {
  Program program;
  // Moved before the code is emitted and the first set computed, because FirstSet looks classes up
  // in the program.
  program.classes = std::move(tree.classes);
  program.names = std::move(tree.names);
  program.captureCount = tree.captureCount;
  // With 2 captures, registers 0 to 5 hold positions and the first general loop gets 6 and 7.
  program.registerCount = 2 * (tree.captureCount + 1);
  program.icase = tree.flags.icase;
  program.multiline = tree.flags.multiline;
  // In multiline mode ^ can also match after a line break, so it no longer ties a match to the
  // start of the text.
  program.anchoredAtStart = !tree.flags.multiline && StartsWithLineStart(*tree.root);
  Compiler compiler(program);
  program.code.push_back({.op = Op::Save, .a = 0});
  compiler.Emit(*tree.root, false);
  program.code.push_back({.op = Op::Save, .a = 1});
  program.code.push_back({.op = Op::Match});
  if (!program.icase) {
    std::u32string prefix = LiteralPrefix(*tree.root);
    // The sizes agree when every child of the root sequence is a plain character, so the prefix is
    // then the entire pattern. Case-insensitive patterns are kept out because an exact comparison
    // would miss the other case.
    if (prefix.size() == tree.root->children.size()) program.literal = std::move(prefix);
  }
  bool consumes = false;
  if (auto set = FirstSet(*tree.root, program, consumes); set && consumes) {
    FirstChar first;
    first.single = set->IsSingle() && !program.icase;
    if (first.single) first.prefix = LiteralPrefix(*tree.root);
    // A prefix of one character says no more than ch does, so it is dropped.
    if (first.prefix.size() < 2) first.prefix.clear();
    first.ch = set->Ranges().empty() ? 0 : set->Ranges()[0].first;
    first.set = std::move(*set);
    program.first = std::move(first);
  }
  return program;
}

}  // namespace regex
