#include "tags/TagSearchOperators.h"

#include <algorithm>
#include <iterator>

#include "tags/AnPlusB.h"
#include "tags/TagText.h"

namespace {

tokenSet Unresolved(std::u32string_view op) { return tokenSet{U"{" + std::u32string(op) + U"}", false, {}}; }

tokenSet Result(std::u32string_view op, ArtIdSet ids) {
  return tokenSet{U"{" + std::u32string(op) + U"}", true, SharedIds(std::move(ids))};
}

// The art that ArtById holds for each id of x, in ascending id order.
template <typename Visit>
void ForEachArtOf(const tokenSet& x, const SearchIndex& index, Visit visit) {
  for (int32_t id : x.ids) {
    const int32_t node = index.NodeOfId(id);
    if (node != kNoNode) visit(node);
  }
}

int32_t IdAt(const SearchIndex& index, int32_t node) { return index.At(node).id; }

// The art of x in document order, each once.
std::vector<int32_t> NodesInDocumentOrder(const tokenSet& x, const SearchIndex& index) {
  std::vector<int32_t> nodes;
  ForEachArtOf(x, index, [&](int32_t node) { nodes.push_back(node); });
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

tokenSet MatchTags(const tokenSet& x, SearchIndex& index, std::u32string_view op, bool prefix) {
  if (!x.resolved) return Unresolved(op);
  const std::string text = Utf32ToUtf8(x.text);
  return Result(op, index.IdsOfTagsWhere([&](std::string_view key) {
    if (key.size() < text.size()) return false;
    return prefix ? key.compare(0, text.size(), text) == 0
                  : key.compare(key.size() - text.size(), text.size(), text) == 0;
  }));
}

}  // namespace

tokenSet ApplyOr(const tokenSet& a, const tokenSet& b) {
  if (!a.resolved || !b.resolved) return Unresolved(U"|");
  ArtIdSet ids;
  ids.reserve(a.ids.size() + b.ids.size());
  std::set_union(a.ids.begin(), a.ids.end(), b.ids.begin(), b.ids.end(), std::back_inserter(ids));
  return Result(U"|", std::move(ids));
}

tokenSet ApplyAnd(const tokenSet& a, const tokenSet& b) {
  if (!a.resolved || !b.resolved) return Unresolved(U"&");
  ArtIdSet ids;
  std::set_intersection(a.ids.begin(), a.ids.end(), b.ids.begin(), b.ids.end(), std::back_inserter(ids));
  return Result(U"&", std::move(ids));
}

tokenSet ApplyNot(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U"!");
  const ArtTree& tree = index.Tree();
  // Containers come before their contents, so one pass carries the mark down.
  std::vector<uint8_t> excluded = index.MarkIds(x.ids.get());
  ArtIdSet ids;
  for (size_t i = 0; i < excluded.size(); ++i) {
    const int32_t parent = tree.parent[i];
    if (parent != kNoNode && excluded[static_cast<size_t>(parent)]) excluded[i] = 1;
    const IndexedArt& node = index.At(static_cast<int32_t>(i));
    if (!excluded[i] && node.keepsId) ids.push_back(node.id);
  }
  SortUnique(ids);
  return Result(U"!", std::move(ids));
}

tokenSet ApplyPrefixMatch(const tokenSet& x, SearchIndex& index) { return MatchTags(x, index, U"^", true); }
tokenSet ApplySuffixMatch(const tokenSet& x, SearchIndex& index) { return MatchTags(x, index, U"$", false); }

tokenSet ApplyDescendantOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U">");
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.MarkIds(a.ids.get());
  std::vector<uint8_t> insideA(inA.size(), 0);
  for (size_t i = 0; i < inA.size(); ++i) {
    const int32_t parent = tree.parent[i];
    if (parent != kNoNode) {
      const auto p = static_cast<size_t>(parent);
      insideA[i] = inA[p] || insideA[p];
    }
  }
  ArtIdSet ids;
  ForEachArtOf(b, index, [&](int32_t node) {
    if (insideA[static_cast<size_t>(node)]) ids.push_back(IdAt(index, node));
  });
  return Result(U">", std::move(ids));
}

tokenSet ApplyAncestorOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U"<");
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.MarkIds(a.ids.get());
  std::vector<int32_t> nearest(inA.size(), kNoNode);
  for (size_t i = 0; i < inA.size(); ++i) {
    const int32_t parent = tree.parent[i];
    if (parent != kNoNode) nearest[i] = inA[static_cast<size_t>(parent)] ? parent : nearest[static_cast<size_t>(parent)];
  }
  ArtIdSet ids;
  ForEachArtOf(b, index, [&](int32_t node) {
    const int32_t container = nearest[static_cast<size_t>(node)];
    if (container != kNoNode) ids.push_back(IdAt(index, container));
  });
  SortUnique(ids);
  return Result(U"<", std::move(ids));
}

tokenSet ApplySiblingOf(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U"~");
  const ArtTree& tree = index.Tree();
  ArtIdSet parentsOfB;
  ForEachArtOf(b, index, [&](int32_t node) {
    const int32_t parent = tree.parent[static_cast<size_t>(node)];
    if (parent != kNoNode) parentsOfB.push_back(IdAt(index, parent));
  });
  SortUnique(parentsOfB);
  ArtIdSet ids;
  ForEachArtOf(a, index, [&](int32_t node) {
    const int32_t parent = tree.parent[static_cast<size_t>(node)];
    if (parent != kNoNode && ContainsId(parentsOfB, IdAt(index, parent))) ids.push_back(IdAt(index, node));
  });
  return Result(U"~", std::move(ids));
}

tokenSet RelatedArt(const tokenSet& x, SearchIndex& index, Relation relation) {
  static constexpr std::u32string_view kNames[] = {U":parent", U":siblingBefore", U":siblingAfter"};
  const std::u32string_view op = kNames[static_cast<int>(relation)];
  if (!x.resolved) return Unresolved(op);
  const ArtTree& tree = index.Tree();
  const std::vector<int32_t>& related = relation == Relation::Parent          ? tree.parent
                                        : relation == Relation::SiblingBefore ? tree.priorSibling
                                                                              : tree.nextSibling;
  ArtIdSet ids;
  ForEachArtOf(x, index, [&](int32_t node) {
    const int32_t other = related[static_cast<size_t>(node)];
    if (other != kNoNode) ids.push_back(IdAt(index, other));
  });
  SortUnique(ids);
  return Result(op, std::move(ids));
}

tokenSet ApplyParent(const tokenSet& x, SearchIndex& index) { return RelatedArt(x, index, Relation::Parent); }
tokenSet ApplySiblingBefore(const tokenSet& x, SearchIndex& index) {
  return RelatedArt(x, index, Relation::SiblingBefore);
}
tokenSet ApplySiblingAfter(const tokenSet& x, SearchIndex& index) {
  return RelatedArt(x, index, Relation::SiblingAfter);
}

std::vector<std::vector<int32_t>> ChildLists(const tokenSet& x, SearchIndex& index) {
  const ArtTree& tree = index.Tree();
  std::vector<std::vector<int32_t>> lists;
  ForEachArtOf(x, index, [&](int32_t node) {
    std::vector<int32_t> children;
    for (int32_t c = tree.firstChild[static_cast<size_t>(node)]; c != kNoNode; c = tree.nextSibling[static_cast<size_t>(c)]) {
      children.push_back(c);
    }
    if (!children.empty()) lists.push_back(std::move(children));
  });
  return lists;
}

namespace {

enum class ChildPick { All, First, Last };

tokenSet PickChildren(const tokenSet& x, SearchIndex& index, std::u32string_view op, ChildPick pick) {
  if (!x.resolved) return Unresolved(op);
  ArtIdSet ids;
  for (const std::vector<int32_t>& children : ChildLists(x, index)) {
    if (pick == ChildPick::All) {
      for (int32_t child : children) ids.push_back(IdAt(index, child));
    } else {
      ids.push_back(IdAt(index, pick == ChildPick::First ? children.front() : children.back()));
    }
  }
  SortUnique(ids);
  return Result(op, std::move(ids));
}

// The ids of the art inside the art of x: each subtree range once, with
// (contents) or without the art of x at its top that no other art of x holds.
ArtIdSet IdsInsideRanges(const tokenSet& x, SearchIndex& index, bool includeTop, bool leavesOnly) {
  const ArtTree& tree = index.Tree();
  ArtIdSet ids;
  int32_t coveredUntil = 0;
  for (int32_t node : NodesInDocumentOrder(x, index)) {
    const int32_t end = tree.subtreeEnd[static_cast<size_t>(node)];
    if (node < coveredUntil) continue;  // inside a range taken already
    for (int32_t i = includeTop ? node : node + 1; i < end; ++i) {
      const IndexedArt& art = index.At(i);
      if (!leavesOnly || (art.typeRead && art.type != kGroupArt)) ids.push_back(art.id);
    }
    coveredUntil = end;
  }
  SortUnique(ids);
  return ids;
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
  std::vector<uint8_t> taken(index.Size(), 0);
  ArtIdSet ids;
  ForEachArtOf(x, index, [&](int32_t node) {
    for (int32_t up = tree.parent[static_cast<size_t>(node)]; up != kNoNode; up = tree.parent[static_cast<size_t>(up)]) {
      const IndexedArt& art = index.At(up);
      if (!art.layerGroupKnown || art.layerGroup || taken[static_cast<size_t>(up)]) break;
      taken[static_cast<size_t>(up)] = 1;
      ids.push_back(art.id);
    }
  });
  SortUnique(ids);
  return Result(U":ancestors", std::move(ids));
}

tokenSet ApplyDescendants(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U":descendants");
  return Result(U":descendants", IdsInsideRanges(x, index, false, false));
}

tokenSet ApplyLeaves(const tokenSet& x, SearchIndex& index) {
  if (!x.resolved) return Unresolved(U":leaves");
  return Result(U":leaves", IdsInsideRanges(x, index, true, true));
}

tokenSet FirstOrLastOfType(const tokenSet& x, SearchIndex& index, bool first) {
  const std::u32string_view op = first ? U":firstOfType" : U":lastOfType";
  if (!x.resolved) return Unresolved(op);
  const ArtTree& tree = index.Tree();
  const std::vector<int32_t>& step = first ? tree.priorSibling : tree.nextSibling;
  ArtIdSet ids;
  ForEachArtOf(x, index, [&](int32_t node) {
    // Each walk ends at the previous art of x, so the walks never overlap.
    for (int32_t s = step[static_cast<size_t>(node)]; s != kNoNode; s = step[static_cast<size_t>(s)]) {
      if (ContainsId(x.ids.get(), IdAt(index, s))) return;
    }
    ids.push_back(IdAt(index, node));
  });
  return Result(op, std::move(ids));
}

tokenSet ApplyFirstOfType(const tokenSet& x, SearchIndex& index) { return FirstOrLastOfType(x, index, true); }
tokenSet ApplyLastOfType(const tokenSet& x, SearchIndex& index) { return FirstOrLastOfType(x, index, false); }

namespace {

// Every art of all art (without layer groups) whose id is in x, in
// document order.
std::vector<int32_t> ListedNodesOf(const tokenSet& x, const SearchIndex& index) {
  std::vector<int32_t> nodes;
  for (int32_t id : x.ids) {
    index.ForEachNodeOfId(id, [&](int32_t node) {
      if (index.At(node).listed) nodes.push_back(node);
    });
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

tokenSet GlobalEnd(const tokenSet& x, SearchIndex& index, bool first) {
  const std::u32string_view op = first ? U":globalFirstOfType" : U":globalLastOfType";
  if (!x.resolved) return Unresolved(op);
  const std::vector<int32_t> nodes = ListedNodesOf(x, index);
  if (nodes.empty()) return Result(op, {});
  return Result(op, {IdAt(index, first ? nodes.front() : nodes.back())});
}

// The An+B of b; false (take nothing) when it is rejected or B < 0.
bool ReadAnPlusB(const tokenSet& b, int32_t& A, int32_t& B) { return ParseAnPlusB(b.text, A, B) && B >= 0; }

}  // namespace

tokenSet ApplyGlobalFirstOfType(const tokenSet& x, SearchIndex& index) { return GlobalEnd(x, index, true); }
tokenSet ApplyGlobalLastOfType(const tokenSet& x, SearchIndex& index) { return GlobalEnd(x, index, false); }

tokenSet ApplyNthChild(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":nthChild");
  int32_t A = 0, B = 0;
  if (!ReadAnPlusB(b, A, B)) return Result(U":nthChild", {});
  ArtIdSet ids;
  for (const std::vector<int32_t>& children : ChildLists(a, index)) {
    const auto n = static_cast<int64_t>(children.size());
    if (A == 0) {
      if (B >= 1 && B <= n) ids.push_back(IdAt(index, children[static_cast<size_t>(B - 1)]));
      continue;
    }
    for (int64_t p = B; p >= 0 && p <= n; p += A) {
      if (p >= 1) ids.push_back(IdAt(index, children[static_cast<size_t>(p - 1)]));
    }
  }
  SortUnique(ids);
  return Result(U":nthChild", std::move(ids));
}

tokenSet ApplyNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":nthOfType");
  int32_t A = 0, B = 0;
  if (!ReadAnPlusB(b, A, B)) return Result(U":nthOfType", {});
  const ArtTree& tree = index.Tree();
  const std::vector<uint8_t> inA = index.MarkIds(a.ids.get());
  // Each parent's children are counted once, however many of them are in a.
  std::vector<uint8_t> counted(index.Size(), 0);
  ArtIdSet ids;
  ForEachArtOf(a, index, [&](int32_t node) {
    const int32_t parent = tree.parent[static_cast<size_t>(node)];
    if (parent == kNoNode) {
      if (MatchesAnPlusB(1, A, B)) ids.push_back(IdAt(index, node));
      return;
    }
    if (counted[static_cast<size_t>(parent)]) return;
    counted[static_cast<size_t>(parent)] = 1;
    int64_t position = 0;
    for (int32_t c = tree.firstChild[static_cast<size_t>(parent)]; c != kNoNode; c = tree.nextSibling[static_cast<size_t>(c)]) {
      if (!inA[static_cast<size_t>(c)]) continue;
      ++position;
      if (index.At(c).keepsId && MatchesAnPlusB(position, A, B)) ids.push_back(IdAt(index, c));
    }
  });
  SortUnique(ids);
  return Result(U":nthOfType", std::move(ids));
}

tokenSet ApplyGlobalNthOfType(const tokenSet& a, const tokenSet& b, SearchIndex& index) {
  if (!a.resolved || !b.resolved) return Unresolved(U":globalNthOfType");
  int32_t A = 0, B = 0;
  if (!ReadAnPlusB(b, A, B)) return Result(U":globalNthOfType", {});
  ArtIdSet ids;
  int64_t position = 0;
  for (int32_t node : ListedNodesOf(a, index)) {
    if (MatchesAnPlusB(++position, A, B)) ids.push_back(IdAt(index, node));
  }
  SortUnique(ids);
  return Result(U":globalNthOfType", std::move(ids));
}

namespace {

tokenSet Or(const tokenSet& a, const tokenSet& b, SearchIndex&) { return ApplyOr(a, b); }
tokenSet And(const tokenSet& a, const tokenSet& b, SearchIndex&) { return ApplyAnd(a, b); }

const OperatorAction kActions[] = {
    {U"|", nullptr, Or},
    {U"&", nullptr, And},
    {U"~", nullptr, ApplySiblingOf},
    {U"<", nullptr, ApplyAncestorOf, true},
    {U">", nullptr, ApplyDescendantOf, true},
    {U"!", ApplyNot, nullptr, true},
    {U"^", ApplyPrefixMatch, nullptr, false, true},
    {U"$", ApplySuffixMatch, nullptr, false, true},
    {U":nthChild", nullptr, ApplyNthChild},
    {U":firstOfType", ApplyFirstOfType, nullptr},
    {U":lastOfType", ApplyLastOfType, nullptr},
    {U":nthOfType", nullptr, ApplyNthOfType, true},
    {U":siblingBefore", ApplySiblingBefore, nullptr},
    {U":siblingAfter", ApplySiblingAfter, nullptr},
    {U":parent", ApplyParent, nullptr},
    {U":children", ApplyChildren, nullptr},
    {U":lastChild", ApplyLastChild, nullptr},
    {U":firstChild", ApplyFirstChild, nullptr},
    {U":ancestors", ApplyAncestors, nullptr, true},
    {U":descendants", ApplyDescendants, nullptr},
    {U":leaves", ApplyLeaves, nullptr},
    {U":globalNthOfType", nullptr, ApplyGlobalNthOfType},
    {U":globalFirstOfType", ApplyGlobalFirstOfType, nullptr},
    {U":globalLastOfType", ApplyGlobalLastOfType, nullptr},
};

}  // namespace

const OperatorAction* FindOperatorAction(std::u32string_view token) {
  for (const OperatorAction& action : kActions) {
    if (action.token == token) return &action;
  }
  return nullptr;
}
