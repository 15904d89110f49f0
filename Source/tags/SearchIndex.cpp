#include "tags/SearchIndex.h"

#include <algorithm>
#include <cstring>

#include "core/Suites.h"
#include "tags/ArtCollection.h"
#include "tags/ArtId.h"
#include "tags/TagStorage.h"

namespace {

constexpr size_t kTextBlockSize = 64 * 1024;

size_t TableSizeFor(size_t entries) {
  size_t size = 16;
  while (size < entries * 2) size *= 2;
  return size;
}

size_t SlotOfId(int32_t id, size_t mask) {
  return static_cast<size_t>((static_cast<uint32_t>(id) * 0x9E3779B1u) ^ (static_cast<uint32_t>(id) >> 16)) & mask;
}

uint64_t HashText(std::string_view text) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return hash;
}

const std::shared_ptr<const ArtIdSet>& EmptyIds() {
  static const auto empty = std::make_shared<const ArtIdSet>();
  return empty;
}

}  // namespace

SharedIds::SharedIds() : ids_(EmptyIds()) {}
SharedIds::SharedIds(ArtIdSet ids) : ids_(std::make_shared<const ArtIdSet>(std::move(ids))) {}

SearchIndex::SearchIndex() = default;
SearchIndex::~SearchIndex() = default;

void SearchIndex::Build() {
  MatchedArt matches;
  if (!matches.QueryDocument(kAnyArtSpec)) return;
  nodes_.reserve(matches.Count());
  ArtIdReader ids;
  TagReader tags;
  for (AIArtHandle art : matches.Art()) {
    IndexedArt node;
    node.art = art;
    node.typeRead = sAIArt->GetArtType(art, &node.type) == kNoErr;
    // Only groups can be the group of a layer; other art need no question.
    if (node.typeRead && node.type != kGroupArt) {
      node.layerGroupKnown = true;
    } else {
      node.layerGroup = QueryIsLayerGroup(art, false, &node.layerGroupKnown);
    }
    node.listed = node.typeRead && node.type != kUnknownArt && node.layerGroupKnown && !node.layerGroup;
    node.id = ids.IdOf(art);
    nodes_.push_back(node);
    if (!node.listed) continue;
    ai_int32 count = 0;
    if (!tags.Count(art, count)) continue;
    const auto position = static_cast<int32_t>(nodes_.size() - 1);
    for (ai_int32 n = 0; n < count; ++n) {
      const std::string_view name = tags.NameAt(art, n);
      if (!IsTagName(name)) continue;
      // The name view lives until the art's tags change; none change here.
      std::string_view value;
      if (tags.Value(art, name.data(), value)) IndexTag(value, position);
    }
  }
  IndexIds();
  GroupTagOccurrences();
}

void SearchIndex::IndexIds() {
  const size_t mask = TableSizeFor(nodes_.size()) - 1;
  idSlots_.assign(mask + 1, kNoNode);
  nextOfId_.assign(nodes_.size(), kNoNode);
  std::vector<int32_t> tails(mask + 1, kNoNode);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const int32_t id = nodes_[i].id;
    size_t slot = SlotOfId(id, mask);
    while (idSlots_[slot] != kNoNode && nodes_[static_cast<size_t>(idSlots_[slot])].id != id) slot = (slot + 1) & mask;
    const auto node = static_cast<int32_t>(i);
    if (idSlots_[slot] == kNoNode) {
      idSlots_[slot] = node;
    } else {
      nextOfId_[static_cast<size_t>(tails[slot])] = node;
    }
    tails[slot] = node;
  }
  for (IndexedArt& node : nodes_) {
    if (node.listed) node.keepsId = NodeOfId(node.id) == &node - nodes_.data();
  }
}

int32_t SearchIndex::FirstNodeOfId(int32_t id) const {
  if (idSlots_.empty()) return kNoNode;
  const size_t mask = idSlots_.size() - 1;
  for (size_t slot = SlotOfId(id, mask);; slot = (slot + 1) & mask) {
    const int32_t node = idSlots_[slot];
    if (node == kNoNode || nodes_[static_cast<size_t>(node)].id == id) return node;
  }
}

int32_t SearchIndex::NodeOfId(int32_t id) const {
  for (int32_t node = FirstNodeOfId(id); node != kNoNode; node = nextOfId_[static_cast<size_t>(node)]) {
    if (nodes_[static_cast<size_t>(node)].listed) return node;
  }
  return kNoNode;
}

std::vector<uint8_t> SearchIndex::MarkIds(const ArtIdSet& ids) const {
  std::vector<uint8_t> marks(nodes_.size(), 0);
  for (int32_t id : ids) ForEachNodeOfId(id, [&](int32_t node) { marks[static_cast<size_t>(node)] = 1; });
  return marks;
}

const ArtIdSet& SearchIndex::AllIds() {
  if (!allIdsReady_) {
    for (const IndexedArt& node : nodes_) {
      if (node.keepsId) allIds_.push_back(node.id);
    }
    SortUnique(allIds_);
    allIdsReady_ = true;
  }
  return allIds_;
}

std::string_view SearchIndex::StoreText(std::string_view text) {
  if (text.empty()) return {};
  if (blockUsed_ + text.size() > blockSize_) {
    blockSize_ = std::max(kTextBlockSize, text.size());
    textBlocks_.push_back(std::make_unique<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* start = textBlocks_.back().get() + blockUsed_;
  std::memcpy(start, text.data(), text.size());
  blockUsed_ += text.size();
  return std::string_view(start, text.size());
}

int32_t SearchIndex::FindTag(std::string_view text) const {
  if (tagSlots_.empty()) return kNoNode;
  const uint64_t hash = HashText(text);
  const size_t mask = tagSlots_.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const int32_t tag = tagSlots_[slot];
    if (tag == kNoNode) return kNoNode;
    const auto t = static_cast<size_t>(tag);
    if (tagHashes_[t] == hash && tagTexts_[t] == text) return tag;
  }
}

void SearchIndex::IndexTag(std::string_view text, int32_t node) {
  int32_t tag = FindTag(text);
  if (tag == kNoNode) {
    if ((tagTexts_.size() + 1) * 2 > tagSlots_.size()) {
      // Grow and put every tag back in its place.
      tagSlots_.assign(TableSizeFor(tagTexts_.size() + 1), kNoNode);
      const size_t mask = tagSlots_.size() - 1;
      for (size_t t = 0; t < tagTexts_.size(); ++t) {
        size_t slot = static_cast<size_t>(tagHashes_[t]) & mask;
        while (tagSlots_[slot] != kNoNode) slot = (slot + 1) & mask;
        tagSlots_[slot] = static_cast<int32_t>(t);
      }
    }
    tag = static_cast<int32_t>(tagTexts_.size());
    const uint64_t hash = HashText(text);
    tagTexts_.push_back(StoreText(text));
    tagHashes_.push_back(hash);
    const size_t mask = tagSlots_.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    while (tagSlots_[slot] != kNoNode) slot = (slot + 1) & mask;
    tagSlots_[slot] = tag;
  }
  occurrences_.emplace_back(tag, node);
}

// Counting sort of the occurrences by tag; each tag's art stay in
// document order.
void SearchIndex::GroupTagOccurrences() {
  tagStarts_.assign(tagTexts_.size() + 1, 0);
  for (const auto& [tag, node] : occurrences_) ++tagStarts_[static_cast<size_t>(tag) + 1];
  for (size_t t = 1; t < tagStarts_.size(); ++t) tagStarts_[t] += tagStarts_[t - 1];
  tagNodes_.resize(occurrences_.size());
  std::vector<size_t> fill(tagStarts_.begin(), tagStarts_.end() - 1);
  for (const auto& [tag, node] : occurrences_) tagNodes_[fill[static_cast<size_t>(tag)]++] = node;
  std::vector<std::pair<int32_t, int32_t>>().swap(occurrences_);
  tagIds_.assign(tagTexts_.size(), nullptr);
}

void SearchIndex::AppendIdsOfTag(size_t tag, ArtIdSet& ids) const {
  for (size_t k = tagStarts_[tag]; k < tagStarts_[tag + 1]; ++k) {
    ids.push_back(nodes_[static_cast<size_t>(tagNodes_[k])].id);
  }
}

SharedIds SearchIndex::IdsOfTag(std::string_view text) {
  const int32_t tag = FindTag(text);
  if (tag == kNoNode) return SharedIds();
  auto& cached = tagIds_[static_cast<size_t>(tag)];
  if (cached == nullptr) {
    ArtIdSet ids;
    AppendIdsOfTag(static_cast<size_t>(tag), ids);
    SortUnique(ids);
    cached = std::make_shared<const ArtIdSet>(std::move(ids));
  }
  return SharedIds(cached);
}

// The any-art query lists every container before its contents, so the
// parent of each art is on the stack of the art above it. An art whose
// parent is not there (a host that fails or disagrees) gets no parent and
// still takes its own contents.
const ArtTree& SearchIndex::Tree() {
  if (tree_ != nullptr) return *tree_;
  tree_ = std::make_unique<ArtTree>();
  ArtTree& tree = *tree_;
  const size_t count = nodes_.size();
  tree.parent.assign(count, kNoNode);
  tree.firstChild.assign(count, kNoNode);
  tree.lastChild.assign(count, kNoNode);
  tree.nextSibling.assign(count, kNoNode);
  tree.priorSibling.assign(count, kNoNode);
  tree.subtreeEnd.assign(count, static_cast<int32_t>(count));

  std::vector<int32_t> open;  // the current art's chain of containers
  auto closeAbove = [&](size_t keep, int32_t end) {
    while (open.size() > keep) {
      tree.subtreeEnd[static_cast<size_t>(open.back())] = end;
      open.pop_back();
    }
  };
  for (size_t i = 0; i < count; ++i) {
    const auto node = static_cast<int32_t>(i);
    AIArtHandle parent = nullptr;
    const bool known = sAIArt->GetArtParent(nodes_[i].art, &parent) == kNoErr;
    if (known && parent == nullptr) {
      closeAbove(0, node);
    } else if (known) {
      size_t depth = open.size();
      while (depth > 0 && nodes_[static_cast<size_t>(open[depth - 1])].art != parent) --depth;
      if (depth > 0) {
        closeAbove(depth, node);
        tree.parent[i] = open.back();
      }
    }
    open.push_back(node);
  }
  closeAbove(0, static_cast<int32_t>(count));

  for (size_t i = 0; i < count; ++i) {
    const int32_t parent = tree.parent[i];
    if (parent == kNoNode) continue;
    const auto p = static_cast<size_t>(parent);
    const auto node = static_cast<int32_t>(i);
    if (tree.firstChild[p] == kNoNode) {
      tree.firstChild[p] = node;
    } else {
      const auto last = static_cast<size_t>(tree.lastChild[p]);
      tree.nextSibling[last] = node;
      tree.priorSibling[i] = tree.lastChild[p];
    }
    tree.lastChild[p] = node;
  }
  return tree;
}
