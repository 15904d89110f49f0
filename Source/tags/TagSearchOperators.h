#pragma once
// What each operator of the tag-search language computes. Operations never
// change their operands; each answers a new operand, resolved exactly when
// its operands are. Operands hold positions in document order; positions
// of art that no answer may hold (layer groups, art of unknown type) are
// skipped wherever art is needed. Each operation charges the index for the
// work it does.
#include <string>
#include <string_view>
#include <vector>

#include "tags/SearchIndex.h"

// One operand of an evaluation.
struct tokenSet {
  // A word as canonicalised; for an operator's result "{operator}", a text
  // that never reads as An+B.
  std::u32string text;
  bool resolved = false;
  SharedNodes nodes;
};

tokenSet ApplyOr(const tokenSet& a, const tokenSet& b);
tokenSet ApplyAnd(const tokenSet& a, const tokenSet& b);
// Every art for which neither itself nor any container (layer groups
// included) is in x.
tokenSet ApplyNot(const tokenSet& x, SearchIndex& index);
tokenSet ApplyPrefixMatch(const tokenSet& x, SearchIndex& index);
tokenSet ApplySuffixMatch(const tokenSet& x, SearchIndex& index);
// The art of b inside some art of a.
tokenSet ApplyDescendantOf(const tokenSet& a, const tokenSet& b, SearchIndex& index);
// For each art of b, its nearest container in a.
tokenSet ApplyAncestorOf(const tokenSet& a, const tokenSet& b, SearchIndex& index);
// The art of a whose parent is the parent of some art of b.
tokenSet ApplySiblingOf(const tokenSet& a, const tokenSet& b, SearchIndex& index);
tokenSet ApplyParent(const tokenSet& x, SearchIndex& index);
tokenSet ApplySiblingBefore(const tokenSet& x, SearchIndex& index);
tokenSet ApplySiblingAfter(const tokenSet& x, SearchIndex& index);
tokenSet ApplyChildren(const tokenSet& x, SearchIndex& index);
tokenSet ApplyFirstChild(const tokenSet& x, SearchIndex& index);
tokenSet ApplyLastChild(const tokenSet& x, SearchIndex& index);
// Containers up to, and without, the layer's group.
tokenSet ApplyAncestors(const tokenSet& x, SearchIndex& index);
tokenSet ApplyDescendants(const tokenSet& x, SearchIndex& index);
tokenSet ApplyLeaves(const tokenSet& x, SearchIndex& index);
tokenSet ApplyFirstOfType(const tokenSet& x, SearchIndex& index);
tokenSet ApplyLastOfType(const tokenSet& x, SearchIndex& index);
tokenSet ApplyGlobalFirstOfType(const tokenSet& x, SearchIndex& index);
tokenSet ApplyGlobalLastOfType(const tokenSet& x, SearchIndex& index);
// b's text is the An+B expression.
tokenSet ApplyNthChild(const tokenSet& a, const tokenSet& b, SearchIndex& index);
tokenSet ApplyNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index);
tokenSet ApplyGlobalNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index);

enum class Relation { Parent, SiblingBefore, SiblingAfter };
tokenSet RelatedArt(const tokenSet& x, SearchIndex& index, Relation relation);
tokenSet FirstOrLastOfType(const tokenSet& x, SearchIndex& index, bool first);

// How the evaluator applies an operator token, and what it costs.
struct OperatorAction {
  std::u32string_view token;
  tokenSet (*unary)(const tokenSet& x, SearchIndex& index) = nullptr;
  tokenSet (*binary)(const tokenSet& a, const tokenSet& b, SearchIndex& index) = nullptr;
  bool readsEveryTag = false;  // looks through all tag texts, not up the words it is given
};

// Null for the parentheses and for ":" names the table lacks.
const OperatorAction* FindOperatorAction(std::u32string_view token);
