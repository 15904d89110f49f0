#include "tags/SearchIndex.h"

#include <algorithm>
#include <cstring>

#include "core/Suites.h"
#include "tags/ArtCollection.h"
#include "tags/ArtId.h"
#include "tags/TagStorage.h"

// Everything one search reads into. Searches hand it back when they end,
// emptied but keeping its capacity, so a search of a large document does
// not fault in fresh pages every time.
struct IndexStorage {
  std::vector<IndexedArt> nodes;

  // Tag texts, back to back; tag t is [textStarts[t], textStarts[t + 1]).
  std::string texts;
  std::vector<uint32_t> textStarts;
  std::vector<uint64_t> tagHashes;
  std::vector<int32_t> tagSlots;  // open addressing: tag per slot, or kNoNode
  std::vector<int32_t> lastNodeOfTag;
  std::vector<std::pair<int32_t, int32_t>> occurrences;  // (tag, node) while reading
  std::vector<uint32_t> tagStarts;                       // nodes of tag t: tagNodes[tagStarts[t] ..]
  std::vector<int32_t> tagNodes;
  std::vector<std::shared_ptr<const NodeSet>> tagSets;

  ArtTree tree;
  bool treeBuilt = false;
  std::vector<int32_t> open;  // scratch of the tree pass

  void Clear() {
    nodes.clear();
    texts.clear();
    textStarts.assign(1, 0);
    tagHashes.clear();
    tagSlots.clear();
    lastNodeOfTag.clear();
    occurrences.clear();
    tagStarts.clear();
    tagNodes.clear();
    tagSets.clear();
    treeBuilt = false;
  }
};

namespace {

// Storages of ended searches; a search inside a search takes its own.
std::vector<std::unique_ptr<IndexStorage>>& SparePool() {
  static std::vector<std::unique_ptr<IndexStorage>> spare;
  return spare;
}

std::unique_ptr<IndexStorage> TakeStorage() {
  auto& spare = SparePool();
  if (spare.empty()) {
    auto storage = std::make_unique<IndexStorage>();
    storage->Clear();
    return storage;
  }
  std::unique_ptr<IndexStorage> storage = std::move(spare.back());
  spare.pop_back();
  return storage;
}

size_t TableSizeFor(size_t entries) {
  size_t size = 16;
  while (size < entries * 2) size *= 2;
  return size;
}

uint64_t LoadWord(const char* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  return word;
}

// The last bytes of a text, fewer than eight: a switch the compiler keeps
// inline, where a copy of variable length would be a library call.
uint64_t LoadTail(const char* bytes, size_t count) {
  const auto byte = [bytes](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i); };
  uint64_t word = 0;
  switch (count) {
    case 7: word |= byte(6); [[fallthrough]];
    case 6: word |= byte(5); [[fallthrough]];
    case 5: word |= byte(4); [[fallthrough]];
    case 4: word |= byte(3); [[fallthrough]];
    case 3: word |= byte(2); [[fallthrough]];
    case 2: word |= byte(1); [[fallthrough]];
    case 1: word |= byte(0); [[fallthrough]];
    default: break;
  }
  return word;
}

// Eight bytes a step; tag texts are short. A text of up to eight bytes goes
// through one xor, one odd multiply and one xor-shift, each invertible, so
// texts of one such length never share a hash (FindTag relies on it).
uint64_t HashText(std::string_view text) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = text.size() * kMultiplier;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) hash = (hash ^ LoadWord(text.data() + i)) * kMultiplier;
  if (i < text.size()) hash = (hash ^ LoadTail(text.data() + i, text.size() - i)) * kMultiplier;
  return hash ^ (hash >> 29);
}

bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    if (LoadWord(a.data() + i) != LoadWord(b.data() + i)) return false;
  }
  return i == a.size() || LoadTail(a.data() + i, a.size() - i) == LoadTail(b.data() + i, a.size() - i);
}

const std::shared_ptr<const NodeSet>& EmptyNodes() {
  static const auto empty = std::make_shared<const NodeSet>();
  return empty;
}

}  // namespace

SharedNodes::SharedNodes() : nodes_(EmptyNodes()) {}
SharedNodes::SharedNodes(NodeSet nodes) : nodes_(std::make_shared<const NodeSet>(std::move(nodes))) {}

bool SharedNodes::Contains(int32_t node) const { return std::binary_search(nodes_->begin(), nodes_->end(), node); }

SearchIndex::SearchIndex() : storage_(TakeStorage()) {}

SearchIndex::~SearchIndex() {
  try {
    storage_->Clear();
    SparePool().push_back(std::move(storage_));
  } catch (...) {
    // Not kept: the next search allocates afresh.
  }
}

std::span<const IndexedArt> SearchIndex::Nodes() const { return storage_->nodes; }
const IndexedArt& SearchIndex::At(int32_t node) const { return storage_->nodes[static_cast<size_t>(node)]; }
size_t SearchIndex::Size() const { return storage_->nodes.size(); }
size_t SearchIndex::TagCount() const { return storage_->textStarts.size() - 1; }

std::string_view SearchIndex::TagText(size_t tag) const {
  const IndexStorage& s = *storage_;
  return std::string_view(s.texts).substr(s.textStarts[tag], s.textStarts[tag + 1] - s.textStarts[tag]);
}

void SearchIndex::Build() {
  MatchedArt matches;
  if (!matches.QueryDocument(kAnyArtSpec)) return;
  std::vector<IndexedArt>& nodes = storage_->nodes;
  nodes.reserve(matches.Count());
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
    nodes.push_back(node);
    if (!node.listed) continue;
    ai_int32 count = 0;
    if (!tags.Count(art, count)) continue;
    const auto position = static_cast<int32_t>(nodes.size() - 1);
    for (ai_int32 n = 0; n < count; ++n) {
      const char* name = tags.NamePointerAt(art, n);
      if (name == nullptr || !IsTagName(name)) continue;
      std::string_view value;
      if (tags.Value(art, name, value)) IndexTag(value, position);
    }
  }
  GroupTagOccurrences();
}

int32_t SearchIndex::FindTag(std::string_view text, uint64_t hash) const {
  const IndexStorage& s = *storage_;
  if (s.tagSlots.empty()) return kNoNode;
  const size_t mask = s.tagSlots.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const int32_t tag = s.tagSlots[slot];
    if (tag == kNoNode) return kNoNode;
    const auto t = static_cast<size_t>(tag);
    if (s.tagHashes[t] != hash) continue;
    // Up to eight bytes the hash is one-to-one for a given length, so equal
    // hashes and lengths are equal texts.
    const std::string_view stored = TagText(t);
    if (text.size() <= 8 ? stored.size() == text.size() : SameBytes(stored, text)) return tag;
  }
}

void SearchIndex::IndexTag(std::string_view text, int32_t node) {
  IndexStorage& s = *storage_;
  const uint64_t hash = HashText(text);
  int32_t tag = FindTag(text, hash);
  if (tag == kNoNode) {
    const size_t count = TagCount();
    if ((count + 1) * 2 > s.tagSlots.size()) {
      // Grow and put every tag back in its place.
      s.tagSlots.assign(TableSizeFor(count + 1), kNoNode);
      const size_t mask = s.tagSlots.size() - 1;
      for (size_t t = 0; t < count; ++t) {
        size_t slot = static_cast<size_t>(s.tagHashes[t]) & mask;
        while (s.tagSlots[slot] != kNoNode) slot = (slot + 1) & mask;
        s.tagSlots[slot] = static_cast<int32_t>(t);
      }
    }
    tag = static_cast<int32_t>(count);
    s.texts.append(text);
    s.textStarts.push_back(static_cast<uint32_t>(s.texts.size()));
    s.tagHashes.push_back(hash);
    s.lastNodeOfTag.push_back(kNoNode);
    const size_t mask = s.tagSlots.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    while (s.tagSlots[slot] != kNoNode) slot = (slot + 1) & mask;
    s.tagSlots[slot] = tag;
  }
  // One art can hold a text twice (under two names); it is one occurrence.
  int32_t& last = s.lastNodeOfTag[static_cast<size_t>(tag)];
  if (last == node) return;
  last = node;
  s.occurrences.emplace_back(tag, node);
}

// Counting sort of the occurrences by tag; each tag's art stay in
// document order.
void SearchIndex::GroupTagOccurrences() {
  IndexStorage& s = *storage_;
  const size_t count = TagCount();
  s.tagStarts.assign(count + 1, 0);
  for (const auto& [tag, node] : s.occurrences) ++s.tagStarts[static_cast<size_t>(tag) + 1];
  for (size_t t = 1; t < s.tagStarts.size(); ++t) s.tagStarts[t] += s.tagStarts[t - 1];
  s.tagNodes.resize(s.occurrences.size());
  // lastNodeOfTag serves as each tag's fill position now.
  for (size_t t = 0; t < count; ++t) s.lastNodeOfTag[t] = static_cast<int32_t>(s.tagStarts[t]);
  for (const auto& [tag, node] : s.occurrences) s.tagNodes[static_cast<size_t>(s.lastNodeOfTag[static_cast<size_t>(tag)]++)] = node;
  s.occurrences.clear();
  s.tagSets.assign(count, nullptr);
}

void SearchIndex::AppendNodesOfTag(size_t tag, NodeSet& nodes) const {
  const IndexStorage& s = *storage_;
  nodes.insert(nodes.end(), s.tagNodes.begin() + s.tagStarts[tag], s.tagNodes.begin() + s.tagStarts[tag + 1]);
}

SharedNodes SearchIndex::NodesOfTag(std::string_view text) {
  const int32_t tag = FindTag(text, HashText(text));
  if (tag == kNoNode) return SharedNodes();
  auto& cached = storage_->tagSets[static_cast<size_t>(tag)];
  if (cached == nullptr) {
    NodeSet nodes;
    AppendNodesOfTag(static_cast<size_t>(tag), nodes);  // ascending, each once, as read
    cached = std::make_shared<const NodeSet>(std::move(nodes));
  }
  return SharedNodes(cached);
}

std::vector<uint8_t> SearchIndex::Mark(const NodeSet& nodes) {
  Charge(Size() + nodes.size());
  std::vector<uint8_t> marks(Size(), 0);
  for (int32_t node : nodes) marks[static_cast<size_t>(node)] = 1;
  return marks;
}

ArtList SearchIndex::ArtInIdOrder(const NodeSet& nodes) const {
  std::vector<std::pair<int32_t, int32_t>> keyed;  // (id, position)
  keyed.reserve(nodes.size());
  for (int32_t node : nodes) {
    const IndexedArt& art = At(node);
    if (art.listed) keyed.emplace_back(art.id, node);
  }
  std::sort(keyed.begin(), keyed.end());
  ArtList art;
  art.reserve(keyed.size());
  for (const auto& [id, node] : keyed) art.push_back(At(node).art);
  return art;
}

bool SearchIndex::TreeBuilt() const { return storage_->treeBuilt; }

// The any-art query lists every container before its contents, so the
// parent of each art is on the stack of the art above it. An art whose
// parent is not there (a host that fails or disagrees) gets no parent and
// still takes its own contents.
const ArtTree& SearchIndex::Tree() {
  IndexStorage& s = *storage_;
  ArtTree& tree = s.tree;
  if (s.treeBuilt) return tree;
  s.treeBuilt = true;
  Charge(4 * s.nodes.size());
  const std::vector<IndexedArt>& nodes = s.nodes;
  const size_t count = nodes.size();
  tree.parent.assign(count, kNoNode);
  tree.firstChild.assign(count, kNoNode);
  tree.lastChild.assign(count, kNoNode);
  tree.nextSibling.assign(count, kNoNode);
  tree.priorSibling.assign(count, kNoNode);
  tree.subtreeEnd.assign(count, static_cast<int32_t>(count));

  std::vector<int32_t>& open = s.open;  // the current art's chain of containers
  open.clear();
  auto closeAbove = [&](size_t keep, int32_t end) {
    while (open.size() > keep) {
      tree.subtreeEnd[static_cast<size_t>(open.back())] = end;
      open.pop_back();
    }
  };
  for (size_t i = 0; i < count; ++i) {
    const auto node = static_cast<int32_t>(i);
    AIArtHandle parent = nullptr;
    const bool known = sAIArt->GetArtParent(nodes[i].art, &parent) == kNoErr;
    if (known && parent == nullptr) {
      closeAbove(0, node);
    } else if (known) {
      size_t depth = open.size();
      while (depth > 0 && nodes[static_cast<size_t>(open[depth - 1])].art != parent) --depth;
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
