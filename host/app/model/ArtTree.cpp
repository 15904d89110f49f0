#include "model/ArtTree.h"

#include "model/Document.h"

namespace hostapp {

Art* NextSibling(const Art& art) {
  if (art.parent == nullptr) return nullptr;
  const auto& siblings = art.parent->children;
  return art.indexInParent + 1 < siblings.size() ? siblings[art.indexInParent + 1].get() : nullptr;
}

Art* PriorSibling(const Art& art) {
  if (art.parent == nullptr || art.indexInParent == 0) return nullptr;
  return art.parent->children[art.indexInParent - 1].get();
}

Art* FirstChild(const Art& art) { return art.children.empty() ? nullptr : art.children.front().get(); }
Art* LastChild(const Art& art) { return art.children.empty() ? nullptr : art.children.back().get(); }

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

void WalkSubtree(Art& top, const std::function<void(Art&)>& visit) {
  visit(top);
  for (const auto& child : top.children) WalkSubtree(*child, visit);
}

void WalkSubtree(const Art& top, const std::function<void(const Art&)>& visit) {
  visit(top);
  for (const auto& child : top.children) WalkSubtree(static_cast<const Art&>(*child), visit);
}

std::vector<Art*> SubtreeOrder(Art& top) {
  std::vector<Art*> order;
  WalkSubtree(top, [&](Art& art) { order.push_back(&art); });
  return order;
}

std::vector<Art*> DocumentOrder(const Document& document) {
  std::vector<Art*> order;
  for (const auto& layerGroup : document.root->children) {
    WalkSubtree(*layerGroup, [&](Art& art) { order.push_back(&art); });
  }
  return order;
}

bool HoldsSelectedArt(const Art& art) {
  for (const auto& child : art.children) {
    if (child->Has(kArtSelected) || HoldsSelectedArt(*child)) return true;
  }
  return false;
}

}  // namespace hostapp
