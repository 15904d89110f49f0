/*
 * Answers questions about an art's tree and about lists of art, without changing the art. The tree
 * queries collect the members and test their types, while the list functions compare parents and
 * ancestors to find art that can be gathered together or that stands on its own. Callers that
 * gather art check the size of the normalized list before they build anything, because an empty
 * one means refusal.
 */
#include "objects/ArtTree.h"

#include <algorithm>

#include "core/Suites.h"
#include "common/DocumentScope.h"
#include "common/ArtId.h"

ArtList GetArtTree(AIArtHandle art) { return CollectArtTree(art); }

ArtList CollectGroupsInArt(AIArtHandle art) {
  ArtList groups;
  for (AIArtHandle member : GetArtTree(art)) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(member, &type) == kNoErr && type == kGroupArt) groups.push_back(member);
  }
  return groups;
}

int32_t CountChildren(AIArtHandle art) {
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != kNoErr) return 0;
  int32_t count = 0;
  while (child != nullptr) {
    ++count;
    // A failed step gives 0 and not the count so far.
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) return 0;
  }
  return count;
}

bool ArtTreeHasOnlyTypes(AIArtHandle art, std::initializer_list<ai_int16> types) {
  MatchedArt tree;
  tree.QueryArt(art, kAnyArtSpec);
  for (AIArtHandle member : tree.Art()) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(member, &type) != kNoErr) return false;
    if (std::find(types.begin(), types.end(), type) == types.end()) return false;
  }
  return true;
}

ArtList NormalizeArtList(ArtList list) {
  // A single art needs no common parent, so its parent isn't looked up.
  if (list.size() < 2) return list;
  AIArtHandle firstParent = nullptr;
  if (sAIArt->GetArtParent(list.front(), &firstParent) != kNoErr || firstParent == nullptr) return {};
  AIBoolean inLayer = false;
  if (sAIArt->IsArtLayerGroup(firstParent, &inLayer) != kNoErr) return {};
  for (AIArtHandle art : list) {
    AIArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(art, &parent) != kNoErr || parent == nullptr) return {};
    // Under a layer the parents may differ: art from two layers passes, but a group's child mixed
    // in fails.
    if (inLayer ? !QueryIsLayerGroup(parent, false) : parent != firstParent) return {};
  }
  const ArtSet wanted(list.begin(), list.end());
  ArtList ordered;
  // The order comes from this walk, and a handle listed twice counts once in the set.
  for (AIArtHandle art : ChildrenInDocumentOrder(inLayer ? nullptr : firstParent)) {
    if (wanted.count(art) != 0) ordered.push_back(art);
  }
  return ordered;
}

ArtSet RemoveNestedArt(const ArtList& list) {
  const ArtSet listed(list.begin(), list.end());
  ArtSet outermost;
  for (AIArtHandle art : list) {
    bool nested = false;
    for (AIArtHandle ancestor = ParentOf(art); ancestor != nullptr && !nested; ancestor = ParentOf(ancestor)) {
      nested = listed.count(ancestor) != 0;
    }
    if (!nested) outermost.insert(art);
  }
  return outermost;
}
