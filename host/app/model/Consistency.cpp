/*
 * Checks a document's structure without changing it and answers the first fault found as text.
 * Walk goes through the art tree from the root, testing ownership, parent, sibling and layer
 * links, and collects each art it meets in a set. The checks of layers, session pointers and UUIDs
 * look things up in that set, so they run only after the walk has succeeded.
 */
#include "model/Consistency.h"

#include <set>
#include <vector>

namespace hostapp {
namespace {

struct Walk {
  explicit Walk(const Document& document) : document(document) {}
  const Document& document;
  std::set<const Art*> seen;
  std::string fault;

  bool Fail(const std::string& what) {
    // Keeps the first fault only, and answers false so that a check can fail and return in one
    // statement.
    if (fault.empty()) fault = what;
    return false;
  }

  // Iterative, so that a deep tree cannot exhaust the stack.
  bool Tree(const Art& top, const Document* owner) {
    std::vector<const Art*> pending = {&top};
    while (!pending.empty()) {
      const Art& art = *pending.back();
      pending.pop_back();
      // Testing this before the children are queued also ends the walk when the links form a
      // circle.
      if (!seen.insert(&art).second) return Fail("art in two places");
      if (!art.alive) return Fail("disposed art in the tree");
      if (art.document != owner) return Fail("art of another document");
      size_t count = 0;
      const Art* prior = nullptr;
      for (const auto& slot : art.children) {
        const Art* child = slot.get();
        if (child == nullptr) return Fail("empty child slot");
        // Stops a sibling chain that loops: with a count of 3, the fourth step fails instead of
        // running on.
        if (++count > art.children.size()) return Fail("child list longer than its count");
        if (child->parent != &art) return Fail("child whose parent is another art");
        if (child->priorSibling != prior) return Fail("sibling links out of step");
        prior = child;
        // Layer groups may sit only in the root or in other layer groups, and the next check keeps
        // everything else out of the root.
        if (child->IsLayerGroup() && !art.IsLayerGroup() && &art != document.root.get())
          return Fail("layer group inside art");
        if (!child->IsLayerGroup() && &art == document.root.get()) return Fail("art at the top level");
        pending.push_back(child);
      }
      if (count != art.children.size()) return Fail("child list shorter than its count");
      if (art.children.back().get() != prior) return Fail("last child out of step");
      if (art.IsLayerGroup() && (art.layer->group != &art || !art.layer->alive))
        return Fail("layer group and layer disagree");
      if (art.dictionary) {
        for (const auto& [key, value] : art.dictionary->entries) {
          if (const auto* stored = std::get_if<std::shared_ptr<const Art>>(&value)) {
            if (*stored == nullptr) return Fail("empty art entry in a dictionary");
            // Copies of a dictionary share their stored art, so one art may rightly turn up in
            // several dictionaries. A walk with its own set keeps that from counting as two
            // places. Stored art belongs to no document, hence the null owner. Recursion here
            // grows with dictionaries nested in stored art, not with the depth of the tree.
            Walk detached(document);
            if (!detached.Tree(**stored, nullptr)) return Fail("dictionary art: " + detached.fault);
          }
        }
      }
    }
    return true;
  }

  // A null pointer passes, as these session pointers may be unset.
  bool InTree(const Art* art) const { return art == nullptr || seen.count(art) != 0; }
};

}  // namespace

std::string FindInconsistency(const Document& document) {
  if (document.root == nullptr) return "no root";
  Walk walk(document);
  if (document.root->parent != nullptr) return "root with a parent";
  if (!walk.Tree(*document.root, &document)) return walk.fault;
  for (const auto& layer : document.layers) {
    // Deleted layers stay in the list, and their groups are not expected in the tree.
    if (!layer->alive) continue;
    if (layer->group == nullptr || walk.seen.count(layer->group) == 0) return "live layer outside the tree";
    if (layer->group->layer != layer.get()) return "layer and its group disagree";
  }
  // A deleted current layer is accepted only when no layer is left at the top level to replace it.
  if (document.currentLayer != nullptr && !document.currentLayer->alive && !document.root->children.empty())
    return "current layer deleted";
  if (!walk.InTree(document.insertionPoint)) return "insertion point outside the tree";
  if (!walk.InTree(document.isolatedArt)) return "isolated art outside the tree";
  if (!walk.InTree(document.patternArt)) return "pattern art outside the tree";
  if (document.artboards.empty()) return "no artboard";
  if (document.activeArtboard >= document.artboards.size()) return "active artboard out of range";
  std::set<Uuid> uuids;
  for (const Art* art : walk.seen) {
    if (art->uuid && art->document == &document && !uuids.insert(*art->uuid).second) return "two art with one UUID";
  }
  return {};
}

}  // namespace hostapp
