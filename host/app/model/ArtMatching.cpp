#include "model/ArtMatching.h"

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

// A layer group counts as selected while it holds selected art; that scan
// is only made for queries that test the selected bit.
bool Matches(const Art& art, const std::vector<MatchSpec>& specs, bool testsSelection) {
  int32_t attributes = art.attributes;
  if (testsSelection && art.IsLayerGroup() && HoldsSelectedArt(art)) attributes |= kArtSelected;
  for (const MatchSpec& spec : specs) {
    if ((spec.whichAttr & kArtFullySelected) != 0 && FullySelected(art)) attributes |= kArtFullySelected;
    if ((spec.type == kAnyArt || spec.type == art.type) && (attributes & spec.whichAttr) == spec.attr) return true;
  }
  return false;
}

void AppendMatches(Art& top, const std::vector<MatchSpec>& specs, bool testsSelection, std::vector<Art*>& matches) {
  ForEachInSubtree(top, [&](Art& a) {
    if (Matches(a, specs, testsSelection)) matches.push_back(&a);
  });
}

// The group an editing mode narrows the document to, if any.
Art* ModeGroup(const Document& document) {
  if (document.patternArt != nullptr && document.patternArt->alive) return document.patternArt;
  if (document.isolatedArt != nullptr && document.isolatedArt->alive) return document.isolatedArt;
  return nullptr;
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

std::vector<Art*> MatchDocument(const Document& document, const std::vector<MatchSpec>& specs) {
  const bool testsSelection = TestsSelection(specs);
  std::vector<Art*> matches;
  if (Art* group = ModeGroup(document)) {
    if (Layer* layer = LayerOfArt(*group->parent)) matches.push_back(layer->group);
    matches.push_back(group);
    for (const auto& child : group->children) AppendMatches(*child, specs, testsSelection, matches);
    return matches;
  }
  for (const auto& layerGroup : document.root->children) AppendMatches(*layerGroup, specs, testsSelection, matches);
  return matches;
}

}  // namespace hostapp
