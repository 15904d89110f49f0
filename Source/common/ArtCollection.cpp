/*
 * Collects art handles from the host and puts them into definite shapes: trees, top-level art,
 * leaves, the selection, and lists in document order. Host match lists are held by MatchedArt, and
 * their handles are copied out before it releases them. The selection is found by splitting the
 * matches into layers and other art, then walking each layer so that a wholly selected group
 * becomes one entry. The ordering functions filter GetAllArt by membership and so inherit its
 * order. Failed host calls give empty lists, null handles or a preset answer, not errors.
 */
#include "common/ArtCollection.h"

#include <algorithm>
#include <unordered_set>

#include "common/ArtId.h"
#include "core/Suites.h"

MatchedArt::~MatchedArt() { Release(); }

// Resets both fields, so a repeated call does nothing and one object can serve several queries.
void MatchedArt::Release() {
  if (store_ != nullptr) sAIMdMemory->MdMemoryDisposeHandle(store_);
  store_ = nullptr;
  count_ = 0;
}

bool MatchedArt::QueryDocument(const AIMatchingArtSpec& spec) {
  Release();
  const AIErr error = sAIMatchingArt->GetMatchingArt(&spec, 1, &store_, &count_);
  // With the count at zero Art() is empty after a failure, whatever the call left in the store.
  if (error != kNoErr) count_ = 0;
  return error == kNoErr;
}

bool MatchedArt::QueryArt(AIArtHandle art, const AIMatchingArtSpec& spec) {
  Release();
  const AIErr error = sAIMatchingArt->GetMatchingArtFromArt(art, &spec, 1, &store_, &count_);
  if (error != kNoErr) count_ = 0;
  return error == kNoErr;
}

// The span looks into the host's memory and ends with the next query or with this object; copy
// what must outlive it.
std::span<AIArtHandle const> MatchedArt::Art() const {
  if (store_ == nullptr || *store_ == nullptr || count_ <= 0) return {};
  return {*store_, static_cast<size_t>(count_)};
}

// The preset is also the answer when the host call fails; pass `answered` to tell that case from a
// real reply.
bool QueryIsLayerGroup(AIArtHandle art, bool preset, bool* answered) {
  AIBoolean flag = preset ? 1 : 0;
  const AIErr error = sAIArt->IsArtLayerGroup(art, &flag);
  if (answered != nullptr) *answered = error == kNoErr;
  return error == kNoErr ? flag != 0 : preset;
}

// Null stands for no parent as well as for a failed call, so loops that climb end in both cases.
AIArtHandle ParentOf(AIArtHandle art) {
  AIArtHandle parent = nullptr;
  return sAIArt->GetArtParent(art, &parent) == kNoErr ? parent : nullptr;
}

AIArtHandle FirstChildOf(AIArtHandle art) {
  AIArtHandle child = nullptr;
  return sAIArt->GetArtFirstChild(art, &child) == kNoErr ? child : nullptr;
}

AIArtHandle NextSiblingOf(AIArtHandle art) {
  AIArtHandle sibling = nullptr;
  return sAIArt->GetArtSibling(art, &sibling) == kNoErr ? sibling : nullptr;
}

ArtList GetAllArt(bool includeLayerGroups) {
  ArtList all;
  MatchedArt matches;
  if (!matches.QueryDocument(kAnyArtSpec)) return all;
  all.reserve(matches.Count());
  for (AIArtHandle art : matches.Art()) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(art, &type) != kNoErr || type == kUnknownArt) continue;
    // Unanswered, the art counts as a layer group and is left out.
    if (includeLayerGroups || !QueryIsLayerGroup(art, true)) all.push_back(art);
  }
  return all;
}

ArtSet GetTopLevelArt() {
  ArtSet top;
  MatchedArt matches;
  if (!matches.QueryDocument(kAnyArtSpec)) return top;
  for (AIArtHandle art : matches.Art()) {
    bool answered = false;
    // An art that may or may not be a layer group is left out, and below so is one whose parent
    // gives no answer.
    if (QueryIsLayerGroup(art, false, &answered) || !answered) continue;
    AIArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(art, &parent) != kNoErr || parent == nullptr) continue;
    if (QueryIsLayerGroup(parent, false, &answered) && answered) top.insert(art);
  }
  return top;
}

ArtList CollectArtTree(AIArtHandle art) {
  MatchedArt matches;
  if (!matches.QueryArt(art, kAnyArtSpec)) return {};
  const auto found = matches.Art();
  return ArtList(found.begin(), found.end());
}

ArtSet ContentsOfArtList(const ArtList& list) {
  ArtSet contents;
  for (AIArtHandle art : list) {
    // Trees overlap when the list holds both a group and its member; the set keeps each art once.
    for (AIArtHandle inside : CollectArtTree(art)) contents.insert(inside);
  }
  return contents;
}

bool IsArtIdInSet(AIArtHandle art, const ArtIdSet& ids) { return ContainsId(ids, GetArtId(art)); }

namespace {

// One group being walked by SelectedArtWalk.
struct WalkFrame {
  AIArtHandle art = nullptr;
  // A root lists its whole children one by one; another group that is whole is left for its parent
  // to list.
  bool root = false;
  AIArtHandle next = nullptr;  // the child to visit next
  // Frames are made only for groups with a child, so this is never true merely for want of
  // children.
  bool allWhole = true;
  ArtList collected;       // what this walk appends to its out list
  ArtList wholeChildren;
};

// The answer of an art that needs no walk of children, or its first child.
struct WalkStart {
  // The defaults mean "finished, not selected", which is what a bare {} returns for art to be
  // skipped.
  bool done = true;
  bool whole = false;
  AIArtHandle firstChild = nullptr;
};

// Art without children, an empty group included, is whole when its own id is in the set. A group
// with children is judged by them alone, and its own id is not looked at.
WalkStart StartWalk(AIArtHandle art, const ArtIdSet& ids, bool root) {
  // Nested layers are matches of their own and are walked as roots.
  if (QueryIsLayerGroup(art, false) && !root) return {};
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return {};
  if (type != kGroupArt) {
    if (QueryIsLayerGroup(art, false)) return {};
    return {true, IsArtIdInSet(art, ids), nullptr};
  }
  AIArtHandle child = FirstChildOf(art);
  if (child == nullptr) return {true, IsArtIdInSet(art, ids), nullptr};
  return {false, false, child};
}

WalkFrame FrameOf(AIArtHandle art, bool root, AIArtHandle firstChild) {
  WalkFrame frame;
  frame.art = art;
  frame.root = root;
  frame.next = firstChild;
  return frame;
}

void RecordChild(WalkFrame& parent, AIArtHandle child, bool whole, ArtList&& collected) {
  if (whole) {
    // Held back until the parent is finished, because only then is it known whether the parent
    // stands for all of them.
    parent.wholeChildren.push_back(child);
  } else {
    parent.allWhole = false;
    parent.collected.insert(parent.collected.end(), collected.begin(), collected.end());
  }
}

}  // namespace

// Walks with a stack of its own, so that deeply nested groups cannot
// exhaust the call stack.
bool SelectedArtWalk(AIArtHandle art, const ArtIdSet& selectedIds, bool root, ArtList& out) {
  // Take a root with group G, both members selected, and group C with only D of D and E selected.
  // G is whole and waits, C passes up D, and the root yields D, then G, and returns false.
  const WalkStart first = StartWalk(art, selectedIds, root);
  // Nothing is appended to `out` here, even for a whole art; the caller has to add the art itself.
  if (first.done) return first.whole;
  std::vector<WalkFrame> stack;
  stack.push_back(FrameOf(art, root, first.firstChild));
  while (true) {
    WalkFrame& frame = stack.back();
    if (frame.next != nullptr) {
      AIArtHandle child = frame.next;
      // Moved on before a push, which may reallocate the stack and leave `frame` dangling; the
      // walk later resumes at this sibling.
      frame.next = NextSiblingOf(child);
      const WalkStart start = StartWalk(child, selectedIds, false);
      if (start.done) {
        RecordChild(frame, child, start.whole, {});
      } else {
        stack.push_back(FrameOf(child, false, start.firstChild));
      }
      continue;
    }
    if (!frame.allWhole || frame.root) {
      frame.collected.insert(frame.collected.end(), frame.wholeChildren.begin(), frame.wholeChildren.end());
    }
    // The results are taken out of the frame before pop_back destroys it.
    const bool whole = frame.allWhole;
    const AIArtHandle done = frame.art;
    ArtList collected = std::move(frame.collected);
    stack.pop_back();
    if (stack.empty()) {
      out.insert(out.end(), collected.begin(), collected.end());
      return whole;
    }
    RecordChild(stack.back(), done, whole, std::move(collected));
  }
}

namespace {

// The layer's children that are or hold selected art, in document order
// (`selected` is); art in a sublayer is the sublayer's.
ArtList ChildrenLeadingTo(AIArtHandle layer, const ArtList& selected) {
  ArtList children;
  for (AIArtHandle art : selected) {
    AIArtHandle child = art;
    AIArtHandle parent = ParentOf(child);
    // The climb ends at this layer, at another layer or at the top; only the first counts. For A
    // in H in G in the layer, `child` ends as G.
    while (parent != nullptr && parent != layer && !QueryIsLayerGroup(parent, false)) {
      child = parent;
      parent = ParentOf(child);
    }
    // Art inside one child comes together in document order.
    if (parent == layer && (children.empty() || children.back() != child)) children.push_back(child);
  }
  return children;
}

// What SelectedArtWalk collects from the layer, walking only the children
// that lead to selected art: the others add nothing, and a layer can hold
// far more art than its selection.
ArtList SelectedArtInLayer(AIArtHandle layer, const ArtList& selected, const ArtIdSet& ids) {
  ArtList collected;
  ArtList wholeChildren;
  for (AIArtHandle child : ChildrenLeadingTo(layer, selected)) {
    ArtList inside;
    if (SelectedArtWalk(child, ids, false, inside)) {
      wholeChildren.push_back(child);
    } else {
      collected.insert(collected.end(), inside.begin(), inside.end());
    }
  }
  // Whole children come after the art from partly selected ones, the same order a root frame gives
  // in SelectedArtWalk.
  collected.insert(collected.end(), wholeChildren.begin(), wholeChildren.end());
  return collected;
}

}  // namespace

ArtList GetSelectedArt() {
  MatchedArt matches;
  matches.QueryDocument(kSelectedArtSpec);  // a failed query leaves no matches
  const auto found = matches.Art();
  ArtList layers;
  ArtList marked;
  ArtIdSet ids;
  ArtIdReader reader;
  for (AIArtHandle art : found) {
    if (QueryIsLayerGroup(art, false)) {
      layers.push_back(art);
    } else {
      marked.push_back(art);
      // One reader serves all matches, where GetArtId would construct one for each art.
      ids.push_back(reader.IdOf(art));
    }
  }
  SortUnique(ids);

  ArtList selected;
  const bool editingPattern = sAIPattern->GetPatternEditMode(nullptr, nullptr) != 0;
  if (editingPattern || sAIIsolationMode->GetIsolationModeKind() == kAIIsolatedArt) {
    // Signed: with no matches there is no position 1 or 2 to read.
    const int64_t start = editingPattern ? 2 : 1;
    // For a pattern at least three matches are needed, for isolated art two; with fewer the
    // selection is empty.
    if (start > static_cast<int64_t>(found.size()) - 1) return selected;
    // Walked as a root, so its whole children are listed separately and the returned answer is not
    // needed.
    SelectedArtWalk(found[static_cast<size_t>(start)], ids, true, selected);
    return selected;
  }
  for (AIArtHandle layer : layers) {
    // Each layer gets all the marked art; ChildrenLeadingTo drops what belongs to another layer.
    const ArtList walked = SelectedArtInLayer(layer, marked, ids);
    selected.insert(selected.end(), walked.begin(), walked.end());
  }
  return selected;
}

std::map<AIArtHandle, size_t> DocumentOrderIndex(const ArtList& list) {
  const ArtSet listed(list.begin(), list.end());
  std::map<AIArtHandle, size_t> positions;
  size_t counter = 0;
  for (AIArtHandle art : GetAllArt(true)) {
    // The counter moves only for listed art, so positions have no gaps: in a document A, B, C, D
    // the list {D, B} gives B 0 and D 1. Listed art not found in the document gets no entry.
    if (listed.count(art) != 0) positions[art] = counter++;
  }
  return positions;
}

ArtList KeepTopmostArt(const ArtList& list) {
  const std::unordered_set<AIArtHandle> listed(list.begin(), list.end());
  ArtList topmost;
  for (AIArtHandle art : list) {
    bool nested = false;
    // Climbs through all ancestors, not just the parent, and stops at the first listed one.
    // Duplicates in the list are kept.
    for (AIArtHandle up = ParentOf(art); up != nullptr && !nested; up = ParentOf(up)) nested = listed.count(up) != 0;
    if (!nested) topmost.push_back(art);
  }
  return topmost;
}

ArtList OrderByDocumentStacking(const ArtList& list, bool reverse) {
  const ArtSet listed(list.begin(), list.end());
  // Layer groups are not in this list, so a listed layer drops out of the result, unlike in
  // DocumentOrderIndex.
  ArtList all = GetAllArt(false);
  if (reverse) std::reverse(all.begin(), all.end());
  ArtList ordered;
  for (AIArtHandle art : all) {
    if (listed.count(art) != 0) ordered.push_back(art);
  }
  return ordered;
}

ArtList CollectLeafArt(const ArtList& list) {
  ArtSet seen;
  ArtList leaves;
  for (AIArtHandle art : list) {
    for (AIArtHandle inside : CollectArtTree(art)) {
      ai_int16 type = kUnknownArt;
      if (sAIArt->GetArtType(inside, &type) != kNoErr || type == kGroupArt) continue;
      // An art reached through two listed entries, such as a group and its own member, is added at
      // its first appearance only.
      if (seen.insert(inside).second) leaves.push_back(inside);
    }
  }
  return leaves;
}
