#include "model/ArtMatching.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

bool TestsSelection(const std::vector<MatchSpec>& specs) {
  for (const MatchSpec& spec : specs) {
    if ((spec.whichAttr & kArtSelected) != 0) return true;
  }
  return false;
}

// Selected with everything inside it; a layer group needs no bit of its own.
bool FullySelected(const Art& art) {
  if (!art.IsLayerGroup() && !art.Has(kArtSelected)) return false;
  bool all = !art.children.empty() || !art.IsLayerGroup();
  for (const auto& child : art.children) all = all && FullySelected(*child);
  return all;
}

bool MatchesWith(const Art& art, int32_t attributes, const std::vector<MatchSpec>& specs) {
  for (const MatchSpec& spec : specs) {
    if ((spec.whichAttr & kArtFullySelected) != 0 && FullySelected(art)) attributes |= kArtFullySelected;
    if ((spec.type == kAnyArt || spec.type == art.type) && (attributes & spec.whichAttr) == spec.attr) return true;
  }
  return false;
}

// A layer group counts as selected while it holds selected art; that scan
// is only made for queries that test the selected bit.
bool Matches(const Art& art, const std::vector<MatchSpec>& specs, bool testsSelection) {
  int32_t attributes = art.attributes;
  if (testsSelection && art.IsLayerGroup() && HoldsSelectedArt(art)) attributes |= kArtSelected;
  return MatchesWith(art, attributes, specs);
}

// Art made one after another lie one after another in their pool, and
// document order mostly follows the order art were made in; so the walk
// fetches the art that far on in memory before it reaches them by their
// links, which it could only follow one miss at a time. A hint that may
// point anywhere: nothing is read through it.
constexpr uintptr_t kFetchAhead = 8 * sizeof(Art);

const void* AheadOf(const void* field) {
  return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(field) + kFetchAhead);
}

void FetchAhead(const Art& art) {
  __builtin_prefetch(AheadOf(&art.attributes));
  __builtin_prefetch(AheadOf(&art.nextSibling));
}

template <typename Visit>
void VisitMatches(Art& top, const std::vector<MatchSpec>& specs, bool testsSelection, Visit&& visit) {
  ForEachInSubtree(top, [&](Art& a) {
    FetchAhead(a);
    if (Matches(a, specs, testsSelection)) visit(a);
  });
}

void AppendMatches(Art& top, const std::vector<MatchSpec>& specs, bool testsSelection, std::vector<Art*>& matches) {
  VisitMatches(top, specs, testsSelection, [&](Art& a) { matches.push_back(&a); });
}

// The group an editing mode narrows the document to, if any.
Art* ModeGroup(const Document& document) {
  if (document.patternArt != nullptr && document.patternArt->alive) return document.patternArt;
  if (document.isolatedArt != nullptr && document.isolatedArt->alive) return document.isolatedArt;
  return nullptr;
}

// Whether only selected art can match: then the selection list holds every
// candidate, and the layer groups above them.
bool AsksForSelected(const std::vector<MatchSpec>& specs) {
  return std::all_of(specs.begin(), specs.end(), [](const MatchSpec& spec) {
    return (spec.whichAttr & spec.attr & kArtSelected) != 0;
  });
}

// The art's place in document order: its index among its siblings at each
// level from the top-level layer group down. Counting siblings costs what
// lies in front of the art, which for new (front) art is little.
using OrderKey = std::vector<size_t>;

class OrderKeys {
 public:
  const OrderKey& Of(const Art& art) {
    if (auto found = keys_.find(&art); found != keys_.end()) return found->second;
    OrderKey key = art.parent != nullptr && art.parent->parent != nullptr ? Of(*art.parent) : OrderKey{};
    key.push_back(IndexInParent(art));
    return keys_.emplace(&art, std::move(key)).first->second;
  }

 private:
  std::unordered_map<const Art*, OrderKey> keys_;
};

// The selected art and the layer groups holding it, matched and put in
// document order, without walking the rest of the document.
std::vector<Art*> MatchSelection(const Document& document, const std::vector<MatchSpec>& specs) {
  std::vector<Art*> matches;
  std::unordered_set<const Art*> layerGroups;
  for (Art* art : document.SelectedInTree()) {
    if (MatchesWith(*art, art->attributes, specs)) matches.push_back(art);
    for (Art* above = art->parent; above != nullptr; above = above->parent) {
      if (!above->IsLayerGroup() || above->Has(kArtSelected) || !layerGroups.insert(above).second) continue;
      if (MatchesWith(*above, above->attributes | kArtSelected, specs)) matches.push_back(above);
    }
  }
  OrderKeys keys;
  std::sort(matches.begin(), matches.end(), [&](const Art* a, const Art* b) { return keys.Of(*a) < keys.Of(*b); });
  return matches;
}

}  // namespace

bool MatchesAny(const Art& art, const std::vector<MatchSpec>& specs) {
  return Matches(art, specs, TestsSelection(specs));
}

std::vector<Art*> MatchSubtree(Art& art, const std::vector<MatchSpec>& specs) {
  std::vector<Art*> matches;
  AppendMatches(art, specs, TestsSelection(specs), matches);
  return matches;
}

void VisitDocumentMatches(const Document& document, const std::vector<MatchSpec>& specs,
                          const std::function<void(Art&)>& visit) {
  const bool testsSelection = TestsSelection(specs);
  if (Art* group = ModeGroup(document)) {
    if (Layer* layer = LayerOfArt(*group->parent)) visit(*layer->group);
    visit(*group);
    for (const auto& child : group->children) VisitMatches(*child, specs, testsSelection, visit);
    return;
  }
  if (AsksForSelected(specs)) {
    for (Art* art : MatchSelection(document, specs)) visit(*art);
    return;
  }
  for (const auto& layerGroup : document.root->children) VisitMatches(*layerGroup, specs, testsSelection, visit);
}

}  // namespace hostapp
