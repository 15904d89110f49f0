#pragma once
// Which art a matching query lists, in document order.
#include <cstdint>
#include <vector>

#include "model/Art.h"
#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {

// Art matches when its type is `type` (or kAnyArt) and
// (attributes & whichAttr) == attr. A layer group counts as selected while
// it holds selected art.
struct MatchSpec {
  AIArtType type = kAnyArt;
  int32_t whichAttr = 0;
  int32_t attr = 0;
};

bool MatchesAny(const Art& art, const std::vector<MatchSpec>& specs);

// The art itself (when it matches) and its matching subtree.
std::vector<Art*> MatchSubtree(Art& art, const std::vector<MatchSpec>& specs);

// The pieces of the document walk below, which is a template so that the
// visit of every art is inlined into it.
namespace matching {

bool TestsSelection(const std::vector<MatchSpec>& specs);
// Selected with everything inside it; a layer group needs no bit of its own.
bool FullySelected(const Art& art);

inline bool MatchesWith(const Art& art, int32_t attributes, const std::vector<MatchSpec>& specs) {
  for (const MatchSpec& spec : specs) {
    if ((spec.whichAttr & kArtFullySelected) != 0 && FullySelected(art)) attributes |= kArtFullySelected;
    if ((spec.type == kAnyArt || spec.type == art.type) && (attributes & spec.whichAttr) == spec.attr) return true;
  }
  return false;
}

// A layer group counts as selected while it holds selected art; that scan
// is only made for queries that test the selected bit.
inline bool Matches(const Art& art, const std::vector<MatchSpec>& specs, bool testsSelection) {
  int32_t attributes = art.attributes;
  if (testsSelection && art.IsLayerGroup() && HoldsSelectedArt(art)) attributes |= kArtSelected;
  return MatchesWith(art, attributes, specs);
}
// The group an editing mode narrows the document to, if any.
Art* ModeGroup(const Document& document);
// Whether only selected art can match: then the selection list holds every
// candidate, and the layer groups above them.
bool AsksForSelected(const std::vector<MatchSpec>& specs);
// The selected art and the layer groups holding it, matched and put in
// document order, without walking the rest of the document.
std::vector<Art*> MatchSelection(const Document& document, const std::vector<MatchSpec>& specs);

// Art made one after another lie one after another in their pool, and
// document order mostly follows the order art were made in; so the walk
// fetches the art that far on in memory before it reaches them by their
// links, which it could only follow one miss at a time. A hint that may
// point anywhere: nothing is read through it.
constexpr uintptr_t kFetchAhead = 24 * sizeof(Art);

inline void FetchAhead(const Art& art) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&art.attributes) + kFetchAhead));
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&art.nextSibling) + kFetchAhead));
}

template <typename Visit>
void VisitMatches(Art& top, const std::vector<MatchSpec>& specs, bool testsSelection, Visit& visit) {
  ForEachInSubtree(top, [&](Art& a) {
    FetchAhead(a);
    if (Matches(a, specs, testsSelection)) visit(a);
  });
}

// Whether some specification takes any art whatever its type and
// attributes: then every art matches, and none needs testing.
bool MatchesEverything(const std::vector<MatchSpec>& specs);

// Every art of the subtree, in document order, for a query every art
// matches. Nothing of an art but its links is read, so the walk fetches
// only the links line: half the memory of a walk that tests each art, and
// twice as many art on in the same time.
constexpr uintptr_t kLinksFetchAhead = 2 * kFetchAhead;

template <typename Visit>
void VisitAll(Art& top, Visit& visit) {
  const auto fetchLinks = [](const Art* art) {
    if (art != nullptr) __builtin_prefetch(&art->nextSibling);
  };
  Art* at = &top;
  for (;;) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&at->nextSibling) + kLinksFetchAhead));
    Art* child = at->children.front().get();
    fetchLinks(child);
    fetchLinks(at->nextSibling);
    visit(*at);
    if (child != nullptr) {
      at = child;
      continue;
    }
    while (at != &top && at->nextSibling == nullptr) at = at->parent;
    if (at == &top) return;
    at = at->nextSibling;
  }
}

}  // namespace matching

// The document's matching art, layer groups included, each handed to
// `visit` in document order (most as the walk reaches them). While a group
// is isolated or a pattern is edited, the query lists that group's layer
// group and the group first, whatever the specifications, then the
// matching art inside the group.
template <typename Visit>
void VisitDocumentMatches(const Document& document, const std::vector<MatchSpec>& specs, Visit&& visit) {
  const bool testsSelection = matching::TestsSelection(specs);
  if (Art* group = matching::ModeGroup(document)) {
    if (Layer* layer = LayerOfArt(*group->parent)) visit(*layer->group);
    visit(*group);
    for (const auto& child : group->children) matching::VisitMatches(*child, specs, testsSelection, visit);
    return;
  }
  if (matching::AsksForSelected(specs)) {
    for (Art* art : matching::MatchSelection(document, specs)) visit(*art);
    return;
  }
  const bool everything = matching::MatchesEverything(specs);
  for (const auto& layerGroup : document.root->children) {
    if (everything) {
      matching::VisitAll(*layerGroup, visit);
    } else {
      matching::VisitMatches(*layerGroup, specs, testsSelection, visit);
    }
  }
}

}  // namespace hostapp
