#pragma once
// Walking the art tree. Document order is a pre-order walk over the layers
// from the top layer down: in every container the container first, then its
// children front to back, sublayer groups where they sit. The same concept
// as the plug-in's Source/objects/ArtTree.h, which walks it through the suites.
#include <functional>
#include <span>
#include <vector>

#include "model/Art.h"

namespace hostapp {

Art* NextSibling(const Art& art);   // towards the back; null for the last
Art* PriorSibling(const Art& art);  // towards the front; null for the first
Art* FirstChild(const Art& art);
Art* LastChild(const Art& art);
// The art's place among its siblings, 0 for the frontmost; walks the list.
size_t IndexInParent(const Art& art);

// True for the top-level layer groups (their parent is the document's root).
bool IsTopLevelLayerGroup(const Art& art);
// The innermost layer holding the art; a layer group's own layer.
Layer* LayerOfArt(const Art& art);
// The top-level layer group above (or being) the art; null for the root.
Art* TopLevelGroupOf(Art& art);
// True when `art` is `ancestor` or lies inside it.
bool IsWithin(const Art& art, const Art& ancestor);
// The innermost art that is (or holds) every listed art; null when they
// share none, or for an empty list.
const Art* CommonAncestor(std::span<const Art* const> art);
Art* CommonAncestor(std::span<Art* const> art);

// Starts loading what a walk reads of an art (the two cache lines from its
// attributes to its links, see Art.h), so that the loads of the art a walk
// goes to next overlap with the visit of the one it is at.
inline void PrefetchArt(const Art* art) {
  if (art == nullptr) return;
  __builtin_prefetch(&art->attributes);
  __builtin_prefetch(&art->nextSibling);
}

// The art itself, then everything inside it, in document order; a loop
// over the sibling links, so depth costs no stack. `visit` must not change
// the tree.
template <typename ArtT, typename Visit>
void ForEachInSubtree(ArtT& top, Visit&& visit) {
  ArtT* at = &top;
  for (;;) {
    PrefetchArt(at->children.front().get());
    PrefetchArt(at->nextSibling);
    visit(*at);
    if (ArtT* child = at->children.front().get()) {
      at = child;
      continue;
    }
    while (at != &top && at->nextSibling == nullptr) at = at->parent;
    if (at == &top) return;
    at = at->nextSibling;
  }
}

// The art itself, then everything inside it, in document order.
void WalkSubtree(Art& top, const std::function<void(Art&)>& visit);
void WalkSubtree(const Art& top, const std::function<void(const Art&)>& visit);
std::vector<Art*> SubtreeOrder(Art& top);
// Every art of the document (layer groups included) in document order.
std::vector<Art*> DocumentOrder(const Document& document);

// Whether some art inside `art` (not the art itself) is selected.
bool HoldsSelectedArt(const Art& art);

}  // namespace hostapp
