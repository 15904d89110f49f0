#pragma once
// One search's view of the document, read once per search: every art in
// document order with its tags (or only the tags the search's words name,
// when no operator looks through all tag texts), and, when an operator
// needs it, the art tree. Art are told apart by their position in document
// order, never by id, so that art whose ids collide stay distinct; the id
// only orders the answer, and only the answer's art have theirs worked out
// (from the UUID read with the art's tags when the art holds a tag the
// search asks about, while the art is still in the cache; else read then).
// Nothing of a search outlives it but the capacity of its buffers, which the
// next search reuses.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ArtCollection.h"
#include "common/ArtIdSet.h"
#include "suites/ArtTypes.h"

// Positions in document order, ascending, each once.
using NodeSet = std::vector<int32_t>;

// A node set shared between operands: words of the same tag share one copy.
class SharedNodes {
 public:
  SharedNodes();
  explicit SharedNodes(NodeSet nodes);
  explicit SharedNodes(std::shared_ptr<const NodeSet> nodes) : nodes_(std::move(nodes)) {}
  const NodeSet& get() const { return *nodes_; }
  size_t size() const { return nodes_->size(); }
  bool empty() const { return nodes_->empty(); }
  auto begin() const { return nodes_->begin(); }
  auto end() const { return nodes_->end(); }
  bool Contains(int32_t node) const;

 private:
  std::shared_ptr<const NodeSet> nodes_;
};

constexpr int32_t kNoNode = -1;

struct IndexedArt {
  AIArtHandle art = nullptr;
  ai_int16 type = kUnknownArt;
  bool typeRead = false;
  bool layerGroup = false;       // the host said so
  bool layerGroupKnown = false;  // the host answered the question
  bool listed = false;           // one of all art without layer groups: art an answer may hold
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

struct IndexStorage;

class SearchIndex {
 public:
  SearchIndex();
  ~SearchIndex();
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // Reads the document: every art of the any-art query (layer groups too,
  // for the tree), the tags of all art without layer groups.
  void Build();
  // The same, keeping only the tags whose text is one of `texts`: all a
  // search needs whose words are all it asks about.
  void BuildFor(std::span<const std::string> texts);

  std::span<const IndexedArt> Nodes() const;
  const IndexedArt& At(int32_t node) const;
  size_t Size() const;

  // The art that carry the tag (an empty set for an unknown tag).
  SharedNodes NodesOfTag(std::string_view tag);
  size_t TagCount() const;
  std::string_view TagText(size_t tag) const;
  // How many (art, tag) pairs the tags `accept` takes hold, and their art
  // as a set.
  template <typename Accept>
  NodeSet NodesOfTagsWhere(Accept accept) {
    std::vector<size_t> tags;
    for (size_t tag = 0; tag < TagCount(); ++tag) {
      if (accept(TagText(tag))) tags.push_back(tag);
    }
    return NodesOfTags(tags);
  }

  // Marks every position of the set.
  std::vector<uint8_t> Mark(const NodeSet& nodes);

  const ArtTree& Tree();
  bool TreeBuilt() const;

  // The work of the operations so far, in art, tags and links visited;
  // the evaluation stops a search whose work passes its budget.
  void Charge(uint64_t work) { work_ += work; }
  uint64_t Work() const { return work_; }

  // The listed art of the set in ascending art-id order, art of equal id
  // in document order; the ids are read here.
  ArtList ArtInIdOrder(const NodeSet& nodes) const;

 private:
  template <bool kOnlyKnownTexts>
  void ReadDocument();
  void IndexTag(std::string_view text, int32_t node);
  void CountTag(int32_t tag, int32_t node);
  // After BuildFor: false for a text of a length no asked text has, which
  // most texts are passed over on, before their bytes are read.
  bool MayBeAsked(std::string_view text) const {
    return text.size() >= kLengthBits || (askedLengths_ >> text.size() & 1) != 0;
  }
  int32_t AddTag(std::string_view text, uint64_t hash);
  void GroupTagOccurrences();
  void AppendNodesOfTag(size_t tag, NodeSet& nodes) const;
  NodeSet NodesOfTags(std::span<const size_t> tags);
  int32_t FindTag(std::string_view text, uint64_t hash) const;

  std::unique_ptr<IndexStorage> storage_;
  uint64_t work_ = 0;
  static constexpr size_t kLengthBits = 64;
  uint64_t askedLengths_ = 0;  // after BuildFor: bit n set when a text of n bytes is asked about
};
