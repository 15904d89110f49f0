/*
 * Works out which part of the document a command's art belongs to, and its stacking order, by
 * climbing parents up to a layer. CommonAncestor is the core: StackOperands walks only the tree
 * below it, and ResultScope climbs from it to a container for the result. FirstNewArtWithin then
 * finds what was added in such a scope. In pattern or isolation editing this reasoning is dropped
 * for whole-document calls or null.
 */
#include "objects/DocumentScope.h"

#include <algorithm>
#include <unordered_set>

#include "core/Suites.h"

namespace {

// The art, its parent, and so on up to the layer group at the top.
ArtList Ancestry(AIArtHandle art) {
  ArtList chain;
  for (AIArtHandle up = art; up != nullptr; up = ParentOf(up)) chain.push_back(up);
  return chain;
}

// The deepest art that is an ancestor (or itself) of every listed art,
// provided it hangs from a layer.
AIArtHandle CommonAncestor(const ArtList& list) {
  if (list.empty()) return nullptr;
  ArtList shared = Ancestry(list.front());
  // `shared` runs from the deepest art to the top. If one art gives a, G1, G0, L and the next b,
  // G0, L, the first two entries go and G0 is the front.
  for (size_t i = 1; i < list.size() && !shared.empty(); ++i) {
    const ArtList chain = Ancestry(list[i]);
    const std::unordered_set<AIArtHandle> above(chain.begin(), chain.end());
    // Ancestries end at the top, so what two of them share is a common tail.
    shared.erase(shared.begin(), std::find_if(shared.begin(), shared.end(),
                                              [&](AIArtHandle a) { return above.count(a) != 0; }));
  }
  if (shared.empty() || !QueryIsLayerGroup(shared.back(), false)) return nullptr;
  return shared.front();
}

bool IsCompoundPath(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  return sAIArt->GetArtType(art, &type) == kNoErr && type == kCompoundPathArt;
}

}  // namespace

bool InEditingMode() {
  return sAIPattern->GetPatternEditMode(nullptr, nullptr) != 0 ||
         sAIIsolationMode->GetIsolationModeKind() != kAINotIsolated;
}

bool CountsInDocumentWalk(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type == kUnknownArt) return false;
  return !QueryIsLayerGroup(art, true);
}

// The ancestry of art that is not null holds at least the art itself, so back() is valid.
bool UnderALayer(AIArtHandle art) { return art != nullptr && QueryIsLayerGroup(Ancestry(art).back(), false); }

ArtList ChildrenInDocumentOrder(AIArtHandle parent) {
  // Without a usable parent under a layer, the whole document's art is the answer.
  if (parent == nullptr || InEditingMode() || QueryIsLayerGroup(parent, true) || !UnderALayer(parent)) {
    return GetAllArt(false);
  }
  ArtList children;
  for (AIArtHandle child = FirstChildOf(parent); child != nullptr; child = NextSiblingOf(child)) {
    if (CountsInDocumentWalk(child)) children.push_back(child);
  }
  return children;
}

ArtList StackOperands(const ArtList& operands) {
  const AIArtHandle top = InEditingMode() ? nullptr : CommonAncestor(operands);
  if (top == nullptr) return OrderByDocumentStacking(operands, true);
  const std::unordered_set<AIArtHandle> listed(operands.begin(), operands.end());
  // One distinct operand is its own common ancestor, so its tree need not be walked.
  if (listed.size() == 1) return CountsInDocumentWalk(top) ? ArtList{top} : ArtList{};
  ArtList ordered;
  // Walking the tree and picking the listed art yields each operand once, whatever the order or
  // repeats in the list.
  for (AIArtHandle art : CollectArtTree(top)) {
    if (listed.count(art) != 0 && CountsInDocumentWalk(art)) ordered.push_back(art);
  }
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

AIArtHandle ResultScope(const ArtList& operands) {
  if (InEditingMode()) return nullptr;
  AIArtHandle scope = CommonAncestor(operands);
  // An operand can be the common ancestor itself, when it is alone or holds the others. The scope
  // must lie outside it, so the climb starts at its parent, and compound paths are passed over
  // too.
  if (std::find(operands.begin(), operands.end(), scope) != operands.end()) scope = ParentOf(scope);
  while (scope != nullptr && IsCompoundPath(scope)) scope = ParentOf(scope);
  return scope;
}

// New art is told by its handle, so `before` has to be collected before the command that adds it
// runs.
AIArtHandle FirstNewArtWithin(AIArtHandle scope, const ArtList& before) {
  const std::unordered_set<AIArtHandle> known(before.begin(), before.end());
  for (AIArtHandle art : CollectArtTree(scope)) {
    if (known.count(art) == 0 && CountsInDocumentWalk(art)) return art;
  }
  return nullptr;
}
