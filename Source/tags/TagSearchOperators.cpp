/*
 * Computes the operators of a tag search on operands that hold node ids in document order. The
 * evaluator looks a token up with FindOperatorAction, pops one or two operands and pushes the
 * operand returned here. The shared SearchIndex supplies the tree arrays, the marks and the tag
 * texts, and it gathers the work charged by the operators. The evaluator compares that work with
 * its limit when it pushes a result, so an operator that has started runs to its end. An
 * unresolved operand makes the result unresolved, while a resolved one may be empty.
 */
#include "tags/TagSearchOperators.h"

#include <algorithm>
#include <iterator>

#include "tags/AnPlusB.h"
#include "tags/TagText.h"

namespace {

// The label in braces, such as "{|}", takes the place of a word as the operand's text.
tokenSet Unresolved(std::u32string_view op) { return tokenSet{U"{" + std::u32string(op) + U"}", false, {}}; }

// Callers pass nodes in ascending order without repeats, calling Settle first where a walk may
// break that. The merges in ApplyOr and ApplyAnd, and the range skipping in NodesInsideRanges,
// depend on it.
tokenSet Result(std::u32string_view op, NodeSet nodes) {
  return tokenSet{U"{" + std::u32string(op) + U"}", true, SharedNodes(std::move(nodes))};
}

// Sorts and de-duplicates a result, charging for it.
void Settle(NodeSet& nodes, SearchIndex& index) {
  // Charged before the repeats go, since the sort has to handle them as well.
  index.Charge(nodes.size());
  SortUnique(nodes);
}

// The art of x an answer may hold, in document order.
template <typename Visit>
void ForEachArtOf(const tokenSet& x, SearchIndex& index, Visit visit) {
  // The charge covers the whole operand, including nodes that are then skipped as not listed.
  index.Charge(x.nodes.size());
  for (int32_t node : x.nodes) {
    if (index.At(node).listed) visit(node);
  }
}

// Turns a node id into an array index; kNoNode has to be ruled out before the call.
size_t At(int32_t node) { return static_cast<size_t>(node); }

// Matches against the operand's text, not its nodes. For a word that is the word itself; for the
// result of another operator it is the label in braces.
tokenSet MatchTags(const tokenSet& x, SearchIndex& index, std::u32string_view op, bool prefix) {
  if (!x.resolved) return Unresolved(op);
  const std::string text = Utf32ToUtf8(x.text);
  index.Charge(index.TagCount());
  NodeSet nodes = index.NodesOfTagsWhere([&](std::string_view key) {
    // Keeps the suffix offset below from wrapping around. With text "ing" and key "string" the
    // offset is 6 - 3 = 3, and the three bytes from there match.
    if (key.size() < text.size()) return false;
    return prefix ? key.compare(0, text.size(), text) == 0
                  : key.compare(key.size() - text.size(), text.size(), text) == 0;
  });
  index.Charge(nodes.size());
  return Result(op, std::move(nodes));
}

}  // namespace

// Takes no index and so charges nothing; the Or wrapper in the action table does that. {1, 3} and
// {3, 5} give {1, 3, 5}.
tokenSet ApplyOr(const tokenSet& a, const tokenSet& b) {
  if (!a.resolved || !b.resolved) return Unresolved(U"|");
  NodeSet nodes;
  nodes.reserve(a.nodes.size() + b.nodes.size());
  std::set_union(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), b.nodes.end(), std::back_inserter(nodes));
  return Result(U"|", std::move(nodes));
}

tokenSet ApplyAnd(const tokenSet& a, const tokenSet& b) {
  if (!a.resolved || !b.resolved) return Unresolved(U"&");
  NodeSet nodes;
  std::set_intersection(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), b.nodes.end(), std::back_inserter(nodes));
  return Result(U"&", std::move(nodes));
}

// Leaves out the art of x and whatever lies inside it, but keeps its containers. If 0 holds 1 and
// 2, and 3 stands beside 0, then x = {0} leaves 3, while x = {1} leaves 0, 2 and 3, as far as they
// are listed.
tokenSet ApplyNot(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U"!");
  const ArtTree& tree = index.Tree();
  // Containers come before their contents, so one pass carries the mark down.
  std::vector<uint8_t> excluded = index.Mark(x.nodes.get());
  NodeSet nodes;
  for (size_t i = 0; i < excluded.size(); ++i) {
    const int32_t parent = tree.parent[i];
    if (parent != kNoNode && excluded[At(parent)]) excluded[i] = 1;
    if (!excluded[i] && index.At(static_cast<int32_t>(i)).listed) nodes.push_back(static_cast<int32_t>(i));
  }
  return Result(U"!", std::move(nodes));
}

tokenSet ApplyPrefixMatch(const tokenSet& x, SearchIndex& index) { return MatchTags(x, index, U"^", true); }
tokenSet ApplySuffixMatch(const tokenSet& x, SearchIndex& index) { return MatchTags(x, index, U"$", false); }

// Keeps the art of b that lies at any depth inside art of a.
tokenSet ApplyDescendantOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U">");
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.Mark(a.nodes.get());
  std::vector<uint8_t> insideA(inA.size(), 0);
  for (size_t i = 0; i < inA.size(); ++i) {
    const int32_t parent = tree.parent[i];
    // The parent has a smaller index, so its entry is final by now. With 0 holding 1, 1 holding 2
    // and a = {0}, node 1 is marked through inA[0] and node 2 through insideA[1].
    if (parent != kNoNode) insideA[i] = inA[At(parent)] || insideA[At(parent)];
  }
  NodeSet nodes;
  ForEachArtOf(b, index, [&](int32_t node) {
    if (insideA[At(node)]) nodes.push_back(node);
  });
  return Result(U">", std::move(nodes));
}

// Answers with art of a, not of b: for each listed art of b the closest container that is in a.
// With 0 holding 1, 1 holding 2, a = {0, 1} and b = {2}, the result is {1}; the outer 0 is left
// out.
tokenSet ApplyAncestorOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U"<");
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.Mark(a.nodes.get());
  std::vector<int32_t> nearest(inA.size(), kNoNode);
  for (size_t i = 0; i < inA.size(); ++i) {
    const int32_t parent = tree.parent[i];
    if (parent != kNoNode) nearest[i] = inA[At(parent)] ? parent : nearest[At(parent)];
  }
  NodeSet nodes;
  ForEachArtOf(b, index, [&](int32_t node) {
    if (nearest[At(node)] != kNoNode) nodes.push_back(nearest[At(node)]);
  });
  // Several art of b can share a container, and the order can turn back: if 0 holds 1 and 3, and 1
  // holds 2, then b = {2, 3} with a = {0, 1} collects 1, then 0.
  Settle(nodes, index);
  return Result(U"<", std::move(nodes));
}

// Keeps the art of a whose parent also holds a listed art of b. An art in both operands counts as
// its own sibling, and art without a parent is never taken.
tokenSet ApplySiblingOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U"~");
  const ArtTree& tree = index.Tree();
  NodeSet parentsOfB;
  ForEachArtOf(b, index, [&](int32_t node) {
    if (tree.parent[At(node)] != kNoNode) parentsOfB.push_back(tree.parent[At(node)]);
  });
  Settle(parentsOfB, index);
  const std::vector<uint8_t> isParentOfB = index.Mark(parentsOfB);
  NodeSet nodes;
  ForEachArtOf(a, index, [&](int32_t node) {
    const int32_t parent = tree.parent[At(node)];
    if (parent != kNoNode && isParentOfB[At(parent)]) nodes.push_back(node);
  });
  return Result(U"~", std::move(nodes));
}

tokenSet RelatedArt(const tokenSet& x, SearchIndex& index, Relation relation) {
  // Indexed by the value of the Relation, so the order of the names must follow the enum.
  static constexpr std::u32string_view kNames[] = {U":parent", U":siblingBefore", U":siblingAfter"};
  const std::u32string_view op = kNames[static_cast<int>(relation)];
  if (!x.resolved) return Unresolved(op);
  const ArtTree& tree = index.Tree();
  const std::vector<int32_t>& related = relation == Relation::Parent          ? tree.parent
                                        : relation == Relation::SiblingBefore ? tree.priorSibling
                                                                              : tree.nextSibling;
  NodeSet nodes;
  ForEachArtOf(x, index, [&](int32_t node) {
    if (related[At(node)] != kNoNode) nodes.push_back(related[At(node)]);
  });
  // Siblings give the same parent again, and nested art breaks the order: if 0 holds 1 and 2 and
  // is followed by 3, then x = {0, 1} collects the next siblings 3, then 2.
  Settle(nodes, index);
  return Result(op, std::move(nodes));
}

tokenSet ApplyParent(const tokenSet& x, SearchIndex& index) { return RelatedArt(x, index, Relation::Parent); }
tokenSet ApplySiblingBefore(const tokenSet& x, SearchIndex& index) {
  return RelatedArt(x, index, Relation::SiblingBefore);
}
tokenSet ApplySiblingAfter(const tokenSet& x, SearchIndex& index) {
  return RelatedArt(x, index, Relation::SiblingAfter);
}

namespace {

enum class ChildPick { All, First, Last };

// Looks one level down only; an art of x without children adds nothing.
tokenSet PickChildren(const tokenSet& x, SearchIndex& index, std::u32string_view op, ChildPick pick) {
  if (!x.resolved) return Unresolved(op);
  const ArtTree& tree = index.Tree();
  NodeSet nodes;
  ForEachArtOf(x, index, [&](int32_t node) {
    if (pick == ChildPick::First) {
      if (tree.firstChild[At(node)] != kNoNode) nodes.push_back(tree.firstChild[At(node)]);
    } else if (pick == ChildPick::Last) {
      if (tree.lastChild[At(node)] != kNoNode) nodes.push_back(tree.lastChild[At(node)]);
    } else {
      for (int32_t c = tree.firstChild[At(node)]; c != kNoNode; c = tree.nextSibling[At(c)]) nodes.push_back(c);
    }
  });
  // A child has one parent, so nothing repeats, but nested art of x mixes the order: with 0
  // holding 1 and 4, and 1 holding 2 and 3, x = {0, 1} collects 1, 4, 2, 3.
  Settle(nodes, index);
  return Result(op, std::move(nodes));
}

// The art inside the art of x: each subtree range once, with (contents)
// or without the art of x at its top that no other art of x holds.
NodeSet NodesInsideRanges(const tokenSet& x, SearchIndex& index, bool includeTop, bool leavesOnly) {
  const ArtTree& tree = index.Tree();
  NodeSet nodes;
  int32_t coveredUntil = 0;
  ForEachArtOf(x, index, [&](int32_t node) {
    const int32_t end = tree.subtreeEnd[At(node)];
    // Works because x is visited in ascending order. With x = {2, 4} and subtreeEnd[2] = 6, node 2
    // brings in 3, 4 and 5, and node 4 is skipped as 4 < 6. The output is therefore ascending
    // without repeats and needs no Settle.
    if (node < coveredUntil) return;  // inside a range taken already
    index.Charge(static_cast<uint64_t>(end - node));
    for (int32_t i = includeTop ? node : node + 1; i < end; ++i) {
      const IndexedArt& art = index.At(i);
      // A leaf is art whose type was read and is not a group, so an empty group is no leaf, nor is
      // art of unknown type.
      if (!leavesOnly || (art.typeRead && art.type != kGroupArt)) nodes.push_back(i);
    }
    coveredUntil = end;
  });
  return nodes;
}

}  // namespace

tokenSet ApplyChildren(const tokenSet& x, SearchIndex& index) { return PickChildren(x, index, U":children", ChildPick::All); }
tokenSet ApplyFirstChild(const tokenSet& x, SearchIndex& index) {
  return PickChildren(x, index, U":firstChild", ChildPick::First);
}
tokenSet ApplyLastChild(const tokenSet& x, SearchIndex& index) {
  return PickChildren(x, index, U":lastChild", ChildPick::Last);
}

tokenSet ApplyAncestors(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U":ancestors");
  const ArtTree& tree = index.Tree();
  // A container taken once has had its own containers taken with it.
  index.Charge(index.Size());
  std::vector<uint8_t> taken(index.Size(), 0);
  NodeSet nodes;
  ForEachArtOf(x, index, [&](int32_t node) {
    for (int32_t up = tree.parent[At(node)]; up != kNoNode; up = tree.parent[At(up)]) {
      const IndexedArt& art = index.At(up);
      // Ends the climb rather than skipping one level, so nothing above a layer group, or above
      // art not known to be one or not, is reached from here. If 1 holds 2, and 2 holds 3 and 4,
      // then 3 takes 2 and 1, and 4 stops at once at 2. Containers are thus taken once at most,
      // which the charge for the index size covers.
      if (!art.layerGroupKnown || art.layerGroup || taken[At(up)]) break;
      taken[At(up)] = 1;
      nodes.push_back(up);
    }
  });
  // Each climb collects from the inside out, so the ids arrive in falling order.
  Settle(nodes, index);
  return Result(U":ancestors", std::move(nodes));
}

// An art of x appears in the result only when another listed art of x holds it.
tokenSet ApplyDescendants(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U":descendants");
  return Result(U":descendants", NodesInsideRanges(x, index, false, false));
}

// The top of each range is included, so an art of x that is no group counts as its own leaf.
tokenSet ApplyLeaves(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U":leaves");
  return Result(U":leaves", NodesInsideRanges(x, index, true, true));
}

// "Type" here means membership in x, not the kind of art: an art is kept when no sibling before it
// (or after it, for the last) is in x. Among siblings 1 to 5 with x = {2, 4}, the first is 2 and
// the last is 4.
tokenSet FirstOrLastOfType(const tokenSet& x, SearchIndex& index, bool first) {
  const std::u32string_view op = first ? U":firstOfType" : U":lastOfType";
  if (!x.resolved) return Unresolved(op);
  const ArtTree& tree = index.Tree();
  const std::vector<int32_t>& step = first ? tree.priorSibling : tree.nextSibling;
  const std::vector<uint8_t> inX = index.Mark(x.nodes.get());
  NodeSet nodes;
  ForEachArtOf(x, index, [&](int32_t node) {
    // Each walk ends at the previous art of x, so the walks never overlap.
    uint64_t walked = 0;
    bool alone = true;
    for (int32_t s = step[At(node)]; s != kNoNode && alone; s = step[At(s)]) {
      ++walked;
      alone = !inX[At(s)];
    }
    // Charged after the walk, as its length is not known beforehand.
    index.Charge(walked);
    if (alone) nodes.push_back(node);
  });
  return Result(op, std::move(nodes));
}

tokenSet ApplyFirstOfType(const tokenSet& x, SearchIndex& index) { return FirstOrLastOfType(x, index, true); }
tokenSet ApplyLastOfType(const tokenSet& x, SearchIndex& index) { return FirstOrLastOfType(x, index, false); }

namespace {

// The art of x an answer may hold, in document order.
NodeSet ListedNodesOf(const tokenSet& x, SearchIndex& index) {
  NodeSet nodes;
  ForEachArtOf(x, index, [&](int32_t node) { nodes.push_back(node); });
  return nodes;
}

tokenSet GlobalEnd(const tokenSet& x, SearchIndex& index, bool first) {
  const std::u32string_view op = first ? U":globalFirstOfType" : U":globalLastOfType";
  if (!x.resolved) return Unresolved(op);
  const NodeSet nodes = ListedNodesOf(x, index);
  if (nodes.empty()) return Result(op, {});
  // The listed nodes are in document order, so the two ends of the list are the answer, whatever
  // their parents.
  return Result(op, {first ? nodes.front() : nodes.back()});
}

// The An+B of b; false (take nothing) when it is rejected or B < 0.
bool ReadAnPlusB(const tokenSet& b, int32_t& A, int32_t& B) { return ParseAnPlusB(b.text, A, B) && B >= 0; }

// Whether the child at 1-based position p of n is taken: the positions
// B, B + A, B + 2A, ... while they stay within 0..n (none when B > n).
bool TakesChild(int64_t p, int64_t n, int32_t A, int32_t B) {
  // A start beyond n takes nothing even when A is negative: with n = 5, A = -1 and B = 6 give no
  // child.
  if (B > n) return false;
  if (A == 0) return p == B;
  // With n = 5, A = 2 and B = 1 take 1, 3 and 5, while A = -2 and B = 4 take 4 and 2. A is widened
  // before the negation because the lowest int32_t has no positive counterpart.
  return A > 0 ? p >= B && (p - B) % A == 0 : p <= B && (B - p) % -int64_t{A} == 0;
}

}  // namespace

tokenSet ApplyGlobalFirstOfType(const tokenSet& x, SearchIndex& index) { return GlobalEnd(x, index, true); }
tokenSet ApplyGlobalLastOfType(const tokenSet& x, SearchIndex& index) { return GlobalEnd(x, index, false); }

// Returns children of the art of a, not art of a as such. Only the text of b is used, as the An+B
// formula; its nodes are ignored.
tokenSet ApplyNthChild(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":nthChild");
  int32_t A = 0, B = 0;
  // A rejected formula gives a resolved empty set, so an "|" around it can still return its other
  // side.
  if (!ReadAnPlusB(b, A, B)) return Result(U":nthChild", {});
  const ArtTree& tree = index.Tree();
  NodeSet nodes;
  ForEachArtOf(a, index, [&](int32_t node) {
    int64_t n = 0;
    for (int32_t c = tree.firstChild[At(node)]; c != kNoNode; c = tree.nextSibling[At(c)]) ++n;
    // Two walks over the children: TakesChild needs the full count n before it can judge the first
    // position.
    index.Charge(2 * static_cast<uint64_t>(n));
    int64_t p = 0;
    for (int32_t c = tree.firstChild[At(node)]; c != kNoNode; c = tree.nextSibling[At(c)]) {
      if (TakesChild(++p, n, A, B)) nodes.push_back(c);
    }
  });
  Settle(nodes, index);
  return Result(U":nthChild", std::move(nodes));
}

// Positions count only the siblings that are in a. For children 1 to 5 and a = {2, 4, 5}, a
// formula for odd positions takes 2 and 5, which stand first and third.
tokenSet ApplyNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":nthOfType");
  int32_t A = 0, B = 0;
  if (!ReadAnPlusB(b, A, B)) return Result(U":nthOfType", {});
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.Mark(a.nodes.get());
  // Each parent's children are counted once, however many of them are in a.
  std::vector<uint8_t> counted(index.Size(), 0);
  NodeSet nodes;
  ForEachArtOf(a, index, [&](int32_t node) {
    const int32_t parent = tree.parent[At(node)];
    if (parent == kNoNode) {
      // Art without a parent is treated as the sole one of its row, at position 1.
      if (MatchesAnPlusB(1, A, B)) nodes.push_back(node);
      return;
    }
    if (counted[At(parent)]) return;
    counted[At(parent)] = 1;
    int64_t position = 0;
    uint64_t walked = 0;
    for (int32_t c = tree.firstChild[At(parent)]; c != kNoNode; c = tree.nextSibling[At(c)]) {
      ++walked;
      if (!inA[At(c)]) continue;
      ++position;
      // Art of a that is not listed still uses up a position, but is not returned.
      if (index.At(c).listed && MatchesAnPlusB(position, A, B)) nodes.push_back(c);
    }
    index.Charge(walked);
  });
  // The children of an outer parent are all collected before those of a parent nested among them,
  // so the order has to be restored.
  Settle(nodes, index);
  return Result(U":nthOfType", std::move(nodes));
}

// Numbers the listed art of a through the whole document, across parents. Unlike in
// ApplyNthOfType, art that is not listed takes no position. The order of a is kept, so no Settle
// is needed.
tokenSet ApplyGlobalNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":globalNthOfType");
  int32_t A = 0, B = 0;
  if (!ReadAnPlusB(b, A, B)) return Result(U":globalNthOfType", {});
  NodeSet nodes;
  int64_t position = 0;
  for (int32_t node : ListedNodesOf(a, index)) {
    if (MatchesAnPlusB(++position, A, B)) nodes.push_back(node);
  }
  return Result(U":globalNthOfType", std::move(nodes));
}

namespace {

// Gives ApplyOr the signature of the action table and charges for both operands, as the merge
// reads each of them through.
tokenSet Or(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  index.Charge(a.nodes.size() + b.nodes.size());
  return ApplyOr(a, b);
}
tokenSet And(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  index.Charge(a.nodes.size() + b.nodes.size());
  return ApplyAnd(a, b);
}

// Each entry fills either the unary or the binary function, and the choice must agree with the
// operator's row from FindOperator: the evaluator passes an operand through unchanged when the
// unary function is null, and leaves both in place when the binary one is. The closing `true`
// marks operators that look through all tag texts; without it a searcher made for one search would
// index just the words of the search, and a prefix could not find longer tags.
const OperatorAction kActions[] = {
    {U"|", nullptr, Or},
    {U"&", nullptr, And},
    {U"~", nullptr, ApplySiblingOf},
    {U"<", nullptr, ApplyAncestorOf},
    {U">", nullptr, ApplyDescendantOf},
    {U"!", ApplyNot, nullptr},
    {U"^", ApplyPrefixMatch, nullptr, true},
    {U"$", ApplySuffixMatch, nullptr, true},
    {U":nthChild", nullptr, ApplyNthChild},
    {U":firstOfType", ApplyFirstOfType, nullptr},
    {U":lastOfType", ApplyLastOfType, nullptr},
    {U":nthOfType", nullptr, ApplyNthOfType},
    {U":siblingBefore", ApplySiblingBefore, nullptr},
    {U":siblingAfter", ApplySiblingAfter, nullptr},
    {U":parent", ApplyParent, nullptr},
    {U":children", ApplyChildren, nullptr},
    {U":lastChild", ApplyLastChild, nullptr},
    {U":firstChild", ApplyFirstChild, nullptr},
    {U":ancestors", ApplyAncestors, nullptr},
    {U":descendants", ApplyDescendants, nullptr},
    {U":leaves", ApplyLeaves, nullptr},
    {U":globalNthOfType", nullptr, ApplyGlobalNthOfType},
    {U":globalFirstOfType", ApplyGlobalFirstOfType, nullptr},
    {U":globalLastOfType", ApplyGlobalLastOfType, nullptr},
};

}  // namespace

// Null for tokens without an entry, such as words and parentheses, so callers test the result. The
// pointer leads into the constant table and stays valid.
const OperatorAction* FindOperatorAction(std::u32string_view token) {
  for (const OperatorAction& action : kActions) {
    if (action.token == token) return &action;
  }
  return nullptr;
}
