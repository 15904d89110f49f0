#include "model/CompoundPaths.h"

#include <algorithm>

#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

void HandOverTags(Art& from, Art& compound) {
  if (from.tags.empty()) return;
  from.document->Edit(from);
  compound.document->Edit(compound);
  for (const ArtTag& tag : from.tags) {
    const bool known =
        std::any_of(compound.tags.begin(), compound.tags.end(), [&](const ArtTag& t) { return t.name == tag.name; });
    if (!known) compound.tags.push_back(tag);
  }
  from.tags.clear();
}

}  // namespace

bool FitsCompoundPath(const Art& art) {
  if (art.type == kPathArt) return true;
  if (art.type != kGroupArt && art.type != kCompoundPathArt) return false;
  if (art.IsLayerGroup()) return false;
  return std::all_of(art.children.begin(), art.children.end(), [](const auto& child) { return FitsCompoundPath(*child); });
}

Art& SettleInCompoundPath(Document& document, Art& art) {
  Art* compound = art.parent;
  if (compound == nullptr || compound->type != kCompoundPathArt) return art;
  if (art.type == kPathArt) return art;
  // Paths keep their own tags; a container that is taken apart would lose
  // its tags, so the compound path takes them.
  std::vector<Art*> inside = SubtreeOrder(art);
  for (Art* a : inside) {
    if (a->type != kPathArt) HandOverTags(*a, *compound);
  }
  // The paths go where the container stood, in their order, front to back.
  for (Art* a : inside) {
    if (a->type == kPathArt) document.Move(*a, Place{compound, &art});
  }
  document.Dispose(art);
  return *compound;
}

Art& MoveArt(Document& document, Art& art, const Place& place) {
  document.Move(art, place);
  return SettleInCompoundPath(document, art);
}

}  // namespace hostapp
