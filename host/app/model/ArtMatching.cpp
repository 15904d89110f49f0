/*
 * Answers matching queries either by walking a subtree and testing each art, or, when only
 * selected art can match, from the selection list. The second way climbs from each selected art to
 * the layer groups above it, then sorts the hits by order keys to give document order.
 */
#include "model/ArtMatching.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace hostapp {
namespace {

// The art's place in document order: its index among its siblings at each
// level from the top-level layer group down. Counting siblings costs what
// lies in front of the art, which for new (front) art is little.
using OrderKey = std::vector<size_t>;

class OrderKeys {
 public:
  const OrderKey& Of(const Art& art) {
    if (auto found = keys_.find(&art); found != keys_.end()) return found->second;
    // The root has no parent and is left out, so a layer group at index 0 has the key {0} and its
    // child at index 2 has {0, 2}. A shorter key sorts before its extensions, which puts a group
    // ahead of its contents.
    OrderKey key = art.parent != nullptr && art.parent->parent != nullptr ? Of(*art.parent) : OrderKey{};
    key.push_back(IndexInParent(art));
    return keys_.emplace(&art, std::move(key)).first->second;
  }

 private:
  // References to its values survive later insertions, which the sort needs: it holds two of them
  // in one comparison.
  std::unordered_map<const Art*, OrderKey> keys_;
};

}  // namespace

namespace matching {

bool TestsSelection(const std::vector<MatchSpec>& specs) {
  for (const MatchSpec& spec : specs) {
    if ((spec.whichAttr & kArtSelected) != 0) return true;
  }
  return false;
}

bool MatchesEverything(const std::vector<MatchSpec>& specs) {
  return std::any_of(specs.begin(), specs.end(), [](const MatchSpec& spec) {
    return spec.type == kAnyArt && spec.whichAttr == 0 && spec.attr == 0;
  });
}

bool FullySelected(const Art& art) {
  if (!art.IsLayerGroup() && !art.Has(kArtSelected)) return false;
  // An empty layer group is not fully selected; other art without children is, by its own bit.
  bool all = !art.children.empty() || !art.IsLayerGroup();
  for (const auto& child : art.children) all = all && FullySelected(*child);
  return all;
}

Art* ModeGroup(const Document& document) {
  if (document.patternArt != nullptr && document.patternArt->alive) return document.patternArt;
  if (document.isolatedArt != nullptr && document.isolatedArt->alive) return document.isolatedArt;
  return nullptr;
}

bool AsksForSelected(const std::vector<MatchSpec>& specs) {
  return std::all_of(specs.begin(), specs.end(), [](const MatchSpec& spec) {
    return (spec.whichAttr & spec.attr & kArtSelected) != 0;
  });
}

std::vector<Art*> MatchSelection(const Document& document, const std::vector<MatchSpec>& specs) {
  std::vector<Art*> matches;
  std::unordered_set<const Art*> layerGroups;
  for (Art* art : document.SelectedInTree()) {
    if (MatchesWith(*art, art->attributes, specs)) matches.push_back(art);
    for (Art* above = art->parent; above != nullptr; above = above->parent) {
      // The insert fails for a layer group already reached from another selected art, so none is
      // listed twice.
      if (!above->IsLayerGroup() || above->Has(kArtSelected) || !layerGroups.insert(above).second) continue;
      if (MatchesWith(*above, above->attributes | kArtSelected, specs)) matches.push_back(above);
    }
  }
  OrderKeys keys;
  std::sort(matches.begin(), matches.end(), [&](const Art* a, const Art* b) { return keys.Of(*a) < keys.Of(*b); });
  return matches;
}

}  // namespace matching

bool MatchesAny(const Art& art, const std::vector<MatchSpec>& specs) {
  return matching::Matches(art, specs, matching::TestsSelection(specs));
}

std::vector<Art*> MatchSubtree(Art& art, const std::vector<MatchSpec>& specs) {
  std::vector<Art*> matches;
  auto collect = [&](Art& a) { matches.push_back(&a); };
  matching::VisitMatches(art, specs, matching::TestsSelection(specs), collect);
  return matches;
}

}  // namespace hostapp
