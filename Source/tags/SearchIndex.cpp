#include "tags/SearchIndex.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/ArtCollection.h"
#include "common/ArtId.h"
#include "core/Suites.h"
#include "tags/TagStorage.h"
#include "tags/TextWords.h"

// Everything one search reads into. Searches hand it back when they end,
// emptied but keeping its capacity, so a search of a large document does
// not fault in fresh pages every time.
struct IndexStorage {
  static constexpr size_t kFewestSlots = 16;

  std::vector<IndexedArt> nodes;

  // Tag texts, back to back; tag t is [textStarts[t], textStarts[t + 1]).
  std::string texts;
  std::vector<uint32_t> textStarts;
  // Open addressing. A slot keeps its tag's hash and length, so a probe
  // reads nothing else for a text of up to eight bytes. An empty slot's
  // length is one no text has, so a probe tests for a match first.
  struct TagSlot {
    uint64_t hash = 0;
    int32_t tag = kNoNode;
    uint32_t length = UINT32_MAX;
  };
  std::vector<TagSlot> tagSlots;  // never empty: a probe needs no check
  size_t slotMask = kFewestSlots - 1;  // tagSlots.size() - 1
  // Per tag while reading: the last art that holds it (an art that holds a
  // text twice, under two names, counts once) and how many art do.
  struct TagTally {
    int32_t lastNode = kNoNode;
    uint32_t count = 0;
  };
  std::vector<TagTally> tallies;
  std::vector<std::pair<int32_t, int32_t>> occurrences;  // (tag, node) while reading
  std::vector<uint32_t> tagStarts;                       // nodes of tag t: tagNodes[tagStarts[t] ..]
  std::vector<int32_t> tagNodes;
  std::vector<std::shared_ptr<const NodeSet>> tagSets;
  // The UUIDs of the art that hold an asked-about tag, read with their
  // tags, by ascending node: most of a search's answer, whose ids would
  // otherwise be read after the document has left the cache.
  struct HeldUuid {
    int32_t node = kNoNode;
    bool read = false;  // the host gave one
    AIUUID uuid;
  };
  std::vector<HeldUuid> uuids;

  ArtTree tree;
  bool treeBuilt = false;
  std::vector<int32_t> open;  // scratch of the tree pass

  void Clear() {
    nodes.clear();
    texts.clear();
    textStarts.assign(1, 0);
    tagSlots.assign(kFewestSlots, TagSlot{});
    slotMask = kFewestSlots - 1;
    tallies.clear();
    occurrences.clear();
    tagStarts.clear();
    tagNodes.clear();
    tagSets.clear();
    uuids.clear();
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
  size_t size = IndexStorage::kFewestSlots;
  while (size < entries * 2) size *= 2;
  return size;
}

uint64_t LoadWord(const char* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  return word;
}

// Eight bytes a step; tag texts are short. A text of up to eight bytes is
// one word (ShortWord) through one xor, one odd multiply and one
// xor-shift, each invertible, so texts of one such length never share a
// hash (FindTag relies on it).
inline uint64_t HashText(std::string_view text) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const size_t size = text.size();
  if (size <= 8) {
    const uint64_t hash = (size * kMultiplier ^ ShortWord(text.data(), size)) * kMultiplier;
    return hash ^ (hash >> 29);
  }
  uint64_t hash = size * kMultiplier;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) hash = (hash ^ LoadWord(text.data() + i)) * kMultiplier;
  if (i < size) hash = (hash ^ ShortWord(text.data() + i, size - i)) * kMultiplier;
  return hash ^ (hash >> 29);
}

// Out of line: most tag texts are short and never compared byte by byte.
[[gnu::noinline]] bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    if (LoadWord(a.data() + i) != LoadWord(b.data() + i)) return false;
  }
  return i == a.size() || ShortWord(a.data() + i, a.size() - i) == ShortWord(b.data() + i, a.size() - i);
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

inline int32_t SearchIndex::FindTag(std::string_view text, uint64_t hash) const {
  const IndexStorage& s = *storage_;
  const IndexStorage::TagSlot* slots = s.tagSlots.data();
  const size_t mask = s.slotMask;
  for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const IndexStorage::TagSlot& entry = slots[slot];
    // Up to eight bytes the hash is one-to-one for a given length, so equal
    // hashes and lengths are equal texts.
    if (entry.hash == hash && entry.length == text.size() &&
        (text.size() <= 8 || SameBytes(TagText(static_cast<size_t>(entry.tag)), text))) {
      return entry.tag;
    }
    if (entry.tag == kNoNode) return kNoNode;
  }
}

// An art that holds a text twice, under two names, counts once.
[[gnu::always_inline]] inline void SearchIndex::CountTag(int32_t tag, int32_t node) {
  IndexStorage& s = *storage_;
  IndexStorage::TagTally& tally = s.tallies[static_cast<size_t>(tag)];
  if (tally.lastNode == node) return;
  tally.lastNode = node;
  ++tally.count;
  s.occurrences.emplace_back(tag, node);
}

// Build reads every tag of the document through here: inlined, a tag costs
// a hash, a probe and a store, and no call.
[[gnu::always_inline]] inline void SearchIndex::IndexTag(std::string_view text, int32_t node) {
  const uint64_t hash = HashText(text);
  int32_t tag = FindTag(text, hash);
  if (tag == kNoNode) tag = AddTag(text, hash);
  CountTag(tag, node);
}

void SearchIndex::Build() { ReadDocument<false>(); }

void SearchIndex::BuildFor(std::span<const std::string> texts) {
  askedLengths_ = 0;
  for (const std::string& text : texts) {
    if (text.size() < kLengthBits) askedLengths_ |= uint64_t{1} << text.size();
    const uint64_t hash = HashText(text);
    if (FindTag(text, hash) == kNoNode) AddTag(text, hash);
  }
  ReadDocument<true>();
}

template <bool kOnlyKnownTexts>
void SearchIndex::ReadDocument() {
  MatchedArt matches;
  if (!matches.QueryDocument(kAnyArtSpec)) {
    GroupTagOccurrences();
    return;
  }
  std::vector<IndexedArt>& nodes = storage_->nodes;
  const std::span<AIArtHandle const> all = matches.Art();
  nodes.reserve(all.size());
  TagReader tags;
  for (size_t i = 0; i < all.size(); ++i) {
    AIArtHandle art = all[i];
    // Filled in place: a record built field by field and then copied is
    // read back whole before its small stores have landed, and waits.
    IndexedArt& node = nodes.emplace_back();
    node.art = art;
    node.typeRead = sAIArt->GetArtType(art, &node.type) == kNoErr;
    // Only groups can be the group of a layer; other art need no question.
    if (node.typeRead && node.type != kGroupArt) {
      node.layerGroupKnown = true;
    } else {
      node.layerGroup = QueryIsLayerGroup(art, false, &node.layerGroupKnown);
    }
    node.listed = node.typeRead && node.type != kUnknownArt && node.layerGroupKnown && !node.layerGroup;
    if (!node.listed) continue;
    ai_int32 count = 0;
    if (!tags.Count(art, count)) continue;
    const auto position = static_cast<int32_t>(i);
    bool holdsAsked = false;
    for (ai_int32 n = 0; n < count; ++n) {
      const char* name = tags.NamePointerAt(art, n);
      if (name == nullptr) continue;
      std::string_view value;
      if constexpr (kOnlyKnownTexts) {
        // A value the search does not ask about is passed over whatever
        // its name, so the name is checked only for the asked ones; most
        // values go on their length alone, before their bytes are read.
        if (!tags.Value(art, name, value) || !MayBeAsked(value)) continue;
        const int32_t tag = FindTag(value, HashText(value));
        if (tag == kNoNode || !IsTagName(name)) continue;
        CountTag(tag, position);
        holdsAsked = true;
      } else {
        if (IsTagName(name) && tags.Value(art, name, value)) IndexTag(value, position);
      }
    }
    if constexpr (kOnlyKnownTexts) {
      if (holdsAsked) {
        IndexStorage::HeldUuid& held = storage_->uuids.emplace_back();
        held.node = position;
        held.read = sAIUUID->GetArtUUID(art, &held.uuid) == kNoErr;
      }
    }
  }
  GroupTagOccurrences();
}

int32_t SearchIndex::AddTag(std::string_view text, uint64_t hash) {
  IndexStorage& s = *storage_;
  const size_t count = TagCount();
  const auto place = [&s](const IndexStorage::TagSlot& entry) {
    const size_t mask = s.slotMask;
    size_t slot = static_cast<size_t>(entry.hash) & mask;
    while (s.tagSlots[slot].tag != kNoNode) slot = (slot + 1) & mask;
    s.tagSlots[slot] = entry;
  };
  if ((count + 1) * 2 > s.tagSlots.size()) {
    // Grow and put every tag back in its place.
    std::vector<IndexStorage::TagSlot> old(TableSizeFor(count + 1));
    old.swap(s.tagSlots);
    s.slotMask = s.tagSlots.size() - 1;
    for (const IndexStorage::TagSlot& entry : old) {
      if (entry.tag != kNoNode) place(entry);
    }
  }
  const auto tag = static_cast<int32_t>(count);
  s.texts.append(text);
  s.textStarts.push_back(static_cast<uint32_t>(s.texts.size()));
  s.tallies.emplace_back();
  place({hash, tag, static_cast<uint32_t>(text.size())});
  return tag;
}

// Counting sort of the occurrences by tag, counted while reading; each
// tag's art stay in document order.
void SearchIndex::GroupTagOccurrences() {
  IndexStorage& s = *storage_;
  const size_t count = TagCount();
  s.tagStarts.resize(count + 1);
  uint32_t start = 0;
  for (size_t t = 0; t < count; ++t) {
    const uint32_t held = s.tallies[t].count;
    s.tagStarts[t] = start;
    s.tallies[t].count = start;  // the tag's fill position now
    start += held;
  }
  s.tagStarts[count] = start;
  s.tagNodes.resize(s.occurrences.size());
  for (const auto& [tag, node] : s.occurrences) s.tagNodes[s.tallies[static_cast<size_t>(tag)].count++] = node;
  s.occurrences.clear();
  s.tagSets.assign(count, nullptr);
}

void SearchIndex::AppendNodesOfTag(size_t tag, NodeSet& nodes) const {
  const IndexStorage& s = *storage_;
  nodes.insert(nodes.end(), s.tagNodes.begin() + s.tagStarts[tag], s.tagNodes.begin() + s.tagStarts[tag + 1]);
}

// The art of several tags: sorted when they are few, else marked and
// collected in one pass over the document.
NodeSet SearchIndex::NodesOfTags(std::span<const size_t> tags) {
  const IndexStorage& s = *storage_;
  NodeSet nodes;
  size_t total = 0;
  for (size_t tag : tags) total += s.tagStarts[tag + 1] - s.tagStarts[tag];
  if (tags.size() <= 1 || total * 16 < Size()) {
    nodes.reserve(total);
    for (size_t tag : tags) AppendNodesOfTag(tag, nodes);
    SortUnique(nodes);
    return nodes;
  }
  Charge(Size());
  std::vector<uint8_t> marks(Size(), 0);
  for (size_t tag : tags) {
    for (uint32_t i = s.tagStarts[tag]; i < s.tagStarts[tag + 1]; ++i) marks[static_cast<size_t>(s.tagNodes[i])] = 1;
  }
  nodes.reserve(total);
  for (size_t node = 0; node < marks.size(); ++node) {
    if (marks[node] != 0) nodes.push_back(static_cast<int32_t>(node));
  }
  return nodes;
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

namespace {

// (id, position) pairs, positions ascending, into ascending id order, equal
// ids keeping their order: a stable radix sort, eleven bits a pass, for
// large answers (a negated search answers most of the document).
void SortByIdStably(std::vector<std::pair<int32_t, int32_t>>& keyed) {
  if (keyed.size() < 1024) {
    std::sort(keyed.begin(), keyed.end());  // positions are distinct
    return;
  }
  constexpr int kBits = 11;
  constexpr uint32_t kMask = (1u << kBits) - 1;
  const auto key = [](int32_t id) { return static_cast<uint32_t>(id) ^ 0x80000000u; };  // signed order
  std::vector<std::pair<int32_t, int32_t>> other(keyed.size());
  for (int shift = 0; shift < 32; shift += kBits) {
    std::array<uint32_t, kMask + 2> starts{};
    for (const auto& entry : keyed) ++starts[((key(entry.first) >> shift) & kMask) + 1];
    for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    for (const auto& entry : keyed) other[starts[(key(entry.first) >> shift) & kMask]++] = entry;
    keyed.swap(other);
  }
}

}  // namespace

ArtList SearchIndex::ArtInIdOrder(const NodeSet& nodes) const {
  std::vector<std::pair<int32_t, int32_t>> keyed;  // (id, position)
  keyed.reserve(nodes.size());
  ArtIdReader ids;
  const std::vector<IndexStorage::HeldUuid>& held = storage_->uuids;
  size_t next = 0;  // both lists ascend by node
  for (int32_t node : nodes) {
    const IndexedArt& art = At(node);
    if (!art.listed) continue;
    while (next < held.size() && held[next].node < node) ++next;
    if (next < held.size() && held[next].node == node) {
      keyed.emplace_back(held[next].read ? ids.IdOfUuid(held[next].uuid) : 0, node);
    } else {
      keyed.emplace_back(ids.IdOf(art.art), node);
    }
  }
  SortByIdStably(keyed);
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
