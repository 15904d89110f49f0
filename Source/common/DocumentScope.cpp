#include "common/DocumentScope.h"

#include <algorithm>
#include <unordered_map>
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
// provided it hangs from a layer. Each art climbs only until it meets the
// first art's ancestry: operands are many and their trees shallow.
AIArtHandle CommonAncestor(const ArtList& list) {
  if (list.empty()) return nullptr;
  const ArtList chain = Ancestry(list.front());
  std::unordered_map<AIArtHandle, size_t> height;  // the place in `chain`, 0 for the first art
  for (size_t i = 0; i < chain.size(); ++i) height.emplace(chain[i], i);
  size_t shared = 0;  // chain[shared] is the deepest ancestor of all so far
  for (size_t i = 1; i < list.size(); ++i) {
    AIArtHandle up = list[i];
    auto met = height.end();
    while (up != nullptr && (met = height.find(up)) == height.end()) up = ParentOf(up);
    if (up == nullptr) return nullptr;
    shared = std::max(shared, met->second);
  }
  if (!QueryIsLayerGroup(chain.back(), false)) return nullptr;
  return chain[shared];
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

bool UnderALayer(AIArtHandle art) { return art != nullptr && QueryIsLayerGroup(Ancestry(art).back(), false); }

ArtList ChildrenInDocumentOrder(AIArtHandle parent) {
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
  if (listed.size() == 1) return CountsInDocumentWalk(top) ? ArtList{top} : ArtList{};
  ArtList ordered;
  for (AIArtHandle art : CollectArtTree(top)) {
    if (listed.count(art) != 0 && CountsInDocumentWalk(art)) ordered.push_back(art);
  }
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

AIArtHandle ResultScope(const ArtList& operands) {
  if (InEditingMode()) return nullptr;
  AIArtHandle scope = CommonAncestor(operands);
  if (std::find(operands.begin(), operands.end(), scope) != operands.end()) scope = ParentOf(scope);
  while (scope != nullptr && IsCompoundPath(scope)) scope = ParentOf(scope);
  return scope;
}

AIArtHandle FirstNewArtWithin(AIArtHandle scope, const ArtList& before) {
  const std::unordered_set<AIArtHandle> known(before.begin(), before.end());
  // In document order, as CollectArtTree lists it, but stopping at the
  // first: new art stands in front, and the scope may hold much more.
  AIArtHandle art = scope;
  while (art != nullptr) {
    if (known.count(art) == 0 && CountsInDocumentWalk(art)) return art;
    if (AIArtHandle child = FirstChildOf(art)) {
      art = child;
      continue;
    }
    while (art != scope && NextSiblingOf(art) == nullptr) art = ParentOf(art);
    art = art == scope ? nullptr : NextSiblingOf(art);
  }
  return nullptr;
}
