#pragma once
// Gathering art from the current document: all art, top-level art, an art
// with everything inside it, the selection as the user sees it, and the
// orders that put a list of art into a definite shape.
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "common/ArtIdSet.h"
#include "suites/MatchingArtSuite.h"

using ArtList = std::vector<AIArtHandle>;
// Iterates in ascending handle value; used where only membership matters.
using ArtSet = std::set<AIArtHandle>;

// A match list of the host, released on every path.
class MatchedArt {
 public:
  MatchedArt() = default;
  MatchedArt(const MatchedArt&) = delete;
  MatchedArt& operator=(const MatchedArt&) = delete;
  ~MatchedArt();

  // The whole document, or the art and its subtree; false on failure.
  bool QueryDocument(const AIMatchingArtSpec& spec);
  bool QueryArt(AIArtHandle art, const AIMatchingArtSpec& spec);

  std::span<AIArtHandle const> Art() const;
  size_t Count() const { return Art().size(); }

 private:
  void Release();
  AIArtHandle** store_ = nullptr;
  ai_int32 count_ = 0;
};

constexpr AIMatchingArtSpec kAnyArtSpec{kAnyArt, 0, 0};
constexpr AIMatchingArtSpec kSelectedArtSpec{kAnyArt, kArtSelected, kArtSelected};

// Every art of the document in document order (art of type 0 left out).
ArtList GetAllArt(bool includeLayerGroups);
// Every art whose parent is a layer group.
ArtSet GetTopLevelArt();
// The art and everything inside it, in host order.
ArtList CollectArtTree(AIArtHandle art);
ArtSet ContentsOfArtList(const ArtList& list);
// The selected art, a wholly selected group as one entry.
ArtList GetSelectedArt();
// Whether the art is wholly selected; appends what it collects to `out`.
bool SelectedArtWalk(AIArtHandle art, const ArtIdSet& selectedIds, bool root, ArtList& out);
bool IsArtIdInSet(AIArtHandle art, const ArtIdSet& ids);
// Each listed art's 0-based position among the listed art in document order.
std::map<AIArtHandle, size_t> DocumentOrderIndex(const ArtList& list);
// The listed art that have no ancestor in the same list, in list order.
ArtList KeepTopmostArt(const ArtList& list);
// Each listed art once, in document order or reversed.
ArtList OrderByDocumentStacking(const ArtList& list, bool reverse);

// Small host queries with the defaults the collection rules use.
bool QueryIsLayerGroup(AIArtHandle art, bool preset, bool* answered = nullptr);
AIArtHandle ParentOf(AIArtHandle art);
AIArtHandle FirstChildOf(AIArtHandle art);
AIArtHandle NextSiblingOf(AIArtHandle art);

// Every art inside the listed art (the art included) that is not a group,
// each once; art whose type cannot be read are left out. The order carries
// no meaning.
ArtList CollectLeafArt(const ArtList& list);
