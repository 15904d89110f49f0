#include "model/ArtMatching.h"

#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

int32_t MatchAttributes(const Art& art) {
  int32_t attributes = art.attributes;
  if (art.IsLayerGroup() && HoldsSelectedArt(art)) attributes |= kArtSelected;
  return attributes;
}

// The group an editing mode narrows the document to, if any.
Art* ModeGroup(const Document& document) {
  if (document.patternArt != nullptr && document.patternArt->alive) return document.patternArt;
  if (document.isolatedArt != nullptr && document.isolatedArt->alive) return document.isolatedArt;
  return nullptr;
}

}  // namespace

bool MatchesAny(const Art& art, const std::vector<MatchSpec>& specs) {
  const int32_t attributes = MatchAttributes(art);
  for (const MatchSpec& spec : specs) {
    if ((spec.type == kAnyArt || spec.type == art.type) && (attributes & spec.whichAttr) == spec.attr) return true;
  }
  return false;
}

std::vector<Art*> MatchSubtree(Art& art, const std::vector<MatchSpec>& specs) {
  std::vector<Art*> matches;
  WalkSubtree(art, [&](Art& a) {
    if (MatchesAny(a, specs)) matches.push_back(&a);
  });
  return matches;
}

std::vector<Art*> MatchDocument(const Document& document, const std::vector<MatchSpec>& specs) {
  if (Art* group = ModeGroup(document)) {
    std::vector<Art*> matches;
    if (Layer* layer = LayerOfArt(*group->parent)) matches.push_back(layer->group);
    matches.push_back(group);
    for (const auto& child : group->children) {
      for (Art* art : MatchSubtree(*child, specs)) matches.push_back(art);
    }
    return matches;
  }
  std::vector<Art*> matches;
  for (Art* art : DocumentOrder(document)) {
    if (MatchesAny(*art, specs)) matches.push_back(art);
  }
  return matches;
}

}  // namespace hostapp
