#pragma once
// One search's view of the document, built once per search: every art in
// document order with its id and its tags, and, when an operator needs it,
// the art tree. Nothing of it outlives the search.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "suites/ArtTypes.h"
#include "tags/ArtIdSet.h"

// An id set shared between operands: words of the same tag share one copy.
class SharedIds {
 public:
  SharedIds();
  explicit SharedIds(ArtIdSet ids);
  explicit SharedIds(std::shared_ptr<const ArtIdSet> ids) : ids_(std::move(ids)) {}
  const ArtIdSet& get() const { return *ids_; }
  size_t size() const { return ids_->size(); }
  bool empty() const { return ids_->empty(); }
  auto begin() const { return ids_->begin(); }
  auto end() const { return ids_->end(); }

 private:
  std::shared_ptr<const ArtIdSet> ids_;
};

constexpr int32_t kNoNode = -1;

struct IndexedArt {
  AIArtHandle art = nullptr;
  int32_t id = 0;
  ai_int16 type = kUnknownArt;
  bool typeRead = false;
  bool layerGroup = false;       // the host said so
  bool layerGroupKnown = false;  // the host answered the question
  bool listed = false;           // one of all art without layer groups
  bool keepsId = false;          // the first listed art of its id
};

// Relations among the indexed art, by position in document order.
struct ArtTree {
  std::vector<int32_t> parent;
  std::vector<int32_t> firstChild;
  std::vector<int32_t> lastChild;
  std::vector<int32_t> nextSibling;
  std::vector<int32_t> priorSibling;
  // The art at i and everything inside it are the positions [i, subtreeEnd[i]).
  std::vector<int32_t> subtreeEnd;
};

class SearchIndex {
 public:
  SearchIndex();
  ~SearchIndex();
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // Reads the document: every art of the any-art query (layer groups too,
  // for the tree), the tags of all art without layer groups.
  void Build();

  std::span<const IndexedArt> Nodes() const { return nodes_; }
  const IndexedArt& At(int32_t node) const { return nodes_[static_cast<size_t>(node)]; }
  size_t Size() const { return nodes_.size(); }

  // The art that holds the id in the map from id to art: the first art of
  // all art (without layer groups) with that id, or kNoNode.
  int32_t NodeOfId(int32_t id) const;
  // Every indexed art with the id, layer groups included, in document order.
  template <typename Visit>
  void ForEachNodeOfId(int32_t id, Visit visit) const {
    for (int32_t node = FirstNodeOfId(id); node != kNoNode; node = nextOfId_[static_cast<size_t>(node)]) {
      visit(node);
    }
  }
  // Marks every indexed art whose id is in `ids`.
  std::vector<uint8_t> MarkIds(const ArtIdSet& ids) const;
  // The ids of the map from id to art, ascending.
  const ArtIdSet& AllIds();

  // The ids of the art that carry the tag (an empty set for an unknown tag).
  SharedIds IdsOfTag(std::string_view tag);
  size_t TagCount() const { return tagTexts_.size(); }
  std::string_view TagText(size_t tag) const { return tagTexts_[tag]; }
  // The ids of the art of the tags `accept` takes, as a set.
  template <typename Accept>
  ArtIdSet IdsOfTagsWhere(Accept accept) const {
    ArtIdSet ids;
    for (size_t tag = 0; tag < tagTexts_.size(); ++tag) {
      if (accept(tagTexts_[tag])) AppendIdsOfTag(tag, ids);
    }
    SortUnique(ids);
    return ids;
  }

  const ArtTree& Tree();

 private:
  int32_t FirstNodeOfId(int32_t id) const;
  void IndexIds();
  void IndexTag(std::string_view text, int32_t node);
  void GroupTagOccurrences();
  void AppendIdsOfTag(size_t tag, ArtIdSet& ids) const;
  int32_t FindTag(std::string_view text) const;
  std::string_view StoreText(std::string_view text);

  std::vector<IndexedArt> nodes_;

  // Open-addressing table from id to its first node; nextOfId_ chains the
  // nodes that share an id.
  std::vector<int32_t> idSlots_;
  std::vector<int32_t> nextOfId_;
  ArtIdSet allIds_;
  bool allIdsReady_ = false;

  // Tag texts live in blocks of their own; the table maps a text to its tag.
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  size_t blockUsed_ = 0;
  size_t blockSize_ = 0;
  std::vector<std::string_view> tagTexts_;
  std::vector<uint64_t> tagHashes_;
  std::vector<int32_t> tagSlots_;
  std::vector<std::pair<int32_t, int32_t>> occurrences_;  // (tag, node) while reading
  std::vector<size_t> tagStarts_;                         // nodes of tag t: tagNodes_[tagStarts_[t] ..]
  std::vector<int32_t> tagNodes_;
  std::vector<std::shared_ptr<const ArtIdSet>> tagIds_;

  std::unique_ptr<ArtTree> tree_;
};
