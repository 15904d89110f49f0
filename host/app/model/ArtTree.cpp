/*
 * Answers questions about an art's place in the tree and collects art in document order. Upward
 * queries follow the parent links until these run out at null; downward ones share
 * ForEachInSubtree, which visits a container before its children. The returned pointers are
 * borrowed, as the child lists own the art.
 */
#include "model/ArtTree.h"

#include "model/Document.h"

namespace hostapp {

Art* NextSibling(const Art& art) { return art.nextSibling; }
Art* PriorSibling(const Art& art) { return art.priorSibling; }
// Null when there are no children, which ForEachInSubtree relies on to turn to the siblings.
Art* FirstChild(const Art& art) { return art.children.front().get(); }
Art* LastChild(const Art& art) { return art.children.back().get(); }

size_t IndexInParent(const Art& art) {
  size_t index = 0;
  for (const Art* a = art.priorSibling; a != nullptr; a = a->priorSibling) ++index;
  return index;
}

bool IsTopLevelLayerGroup(const Art& art) {
  return art.IsLayerGroup() && art.document != nullptr && art.parent == art.document->root.get();
}

Layer* LayerOfArt(const Art& art) {
  for (const Art* a = &art; a != nullptr; a = a->parent) {
    if (a->IsLayerGroup()) return a->layer;
  }
  return nullptr;
}

Art* TopLevelGroupOf(Art& art) {
  Art* top = nullptr;
  for (Art* a = &art; a != nullptr; a = a->parent) {
    // Overwritten at each layer group on the way up, so the outermost wins, where LayerOfArt stops
    // at the innermost.
    if (a->IsLayerGroup()) top = a;
  }
  return top;
}

bool IsWithin(const Art& art, const Art& ancestor) {
  for (const Art* a = &art; a != nullptr; a = a->parent) {
    if (a == &ancestor) return true;
  }
  return false;
}

const Art* CommonAncestor(std::span<const Art* const> art) {
  if (art.empty() || art.front() == nullptr) return nullptr;
  // The candidate only ever climbs: it starts as the first art and moves to its parent until it
  // holds the next one, so the earlier art stay inside it.
  const Art* shared = art.front();
  for (const Art* a : art.subspan(1)) {
    if (a == nullptr) return nullptr;
    while (shared != nullptr && !IsWithin(*a, *shared)) shared = shared->parent;
  }
  return shared;
}

Art* CommonAncestor(std::span<Art* const> art) {
  const std::span<const Art* const> view(const_cast<const Art* const*>(art.data()), art.size());
  return const_cast<Art*>(CommonAncestor(view));
}

void WalkSubtree(Art& top, const std::function<void(Art&)>& visit) { ForEachInSubtree(top, visit); }

void WalkSubtree(const Art& top, const std::function<void(const Art&)>& visit) { ForEachInSubtree(top, visit); }

std::vector<Art*> SubtreeOrder(Art& top) {
  std::vector<Art*> order;
  ForEachInSubtree(top, [&](Art& art) { order.push_back(&art); });
  return order;
}

std::vector<Art*> DocumentOrder(const Document& document) {
  std::vector<Art*> order;
  // Starting at the root's children keeps the root itself out of the list.
  for (const auto& layerGroup : document.root->children) {
    ForEachInSubtree(*layerGroup, [&](Art& art) { order.push_back(&art); });
  }
  return order;
}

bool HoldsSelectedArt(const Art& art) {
  bool found = false;
  for (const auto& child : art.children) {
    ForEachInSubtree(*child, [&](const Art& a) { found = found || a.Has(kArtSelected); });
    // A walk cannot be cut short from its visitor, so the early exit comes between children.
    if (found) return true;
  }
  return false;
}

}  // namespace hostapp
