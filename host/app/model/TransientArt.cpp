#include "model/TransientArt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <cstdint>
#include <deque>
#include <utility>

#include "model/ArtTree.h"
#include "model/Document.h"
#include "model/UndoHistory.h"

namespace hostapp {
namespace {

// The subject's creation number; most records carry it, so the art
// itself (cold by the end of a long command) is not read for it.
uint64_t SubjectSerialOf(const UndoChange& change) {
  if (const auto* content = std::get_if<ArtContentChange>(&change)) return content->serial;
  if (const auto* insert = std::get_if<InsertChange>(&change)) return insert->serial;
  if (const auto* removal = std::get_if<RemoveChange>(&change)) return removal->serial;
  if (const auto* move = std::get_if<MoveChange>(&change)) return move->art != nullptr ? move->art->serial : 0;
  return 0;
}

// The art a record needs where it was: the containers it links its
// subject into or out of, a story's frames, the document's editing
// pointers. (The siblings it links next to are mended instead, below.)
template <typename Visit>
void ForEachHeld(const UndoChange& change, Visit&& visit) {
  if (const auto* insert = std::get_if<InsertChange>(&change)) {
    visit(insert->parent);
  } else if (const auto* removal = std::get_if<RemoveChange>(&change)) {
    visit(removal->parent);
  } else if (const auto* move = std::get_if<MoveChange>(&change)) {
    visit(move->fromParent);
    visit(move->toParent);
  } else if (const auto* story = std::get_if<StoryChange>(&change)) {
    for (const Art* frame : story->content->frames) visit(frame);
  } else if (const auto* whole = std::get_if<DocumentContentChange>(&change)) {
    for (const Art* kept : {whole->content->insertionPoint, whole->content->isolatedArt, whole->content->patternArt}) {
      visit(kept);
    }
  }
}

template <typename Visit>
void ForEachSibling(const UndoChange& change, Visit&& visit) {
  if (const auto* insert = std::get_if<InsertChange>(&change)) {
    visit(insert->before);
  } else if (const auto* removal = std::get_if<RemoveChange>(&change)) {
    visit(removal->before);
  } else if (const auto* move = std::get_if<MoveChange>(&change)) {
    visit(move->fromBefore);
    visit(move->toBefore);
  }
}

// Values kept for art by its address (open addressing, at most half
// full): the few lists that mending runs and the links it changes.
template <typename Value>
class ArtTable {
 public:
  explicit ArtTable(size_t expected) { Resize(std::max<size_t>(16, std::bit_ceil(4 * expected))); }

  Value* Find(const Art* key) {
    Slot& slot = slots_[Home(key)];
    return slot.key == key ? &slot.value : nullptr;
  }
  // The key's value, `fresh` telling whether it was just added.
  Value& At(const Art* key, bool& fresh) {
    if (2 * (count_ + 1) > slots_.size()) Resize(2 * slots_.size());
    Slot& slot = slots_[Home(key)];
    fresh = slot.key == nullptr;
    if (fresh) {
      slot.key = key;
      ++count_;
    }
    return slot.value;
  }

 private:
  struct Slot {
    const Art* key = nullptr;
    Value value{};
  };
  size_t Home(const Art* key) const {
    const size_t mask = slots_.size() - 1;
    size_t k = static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> shift_);
    while (slots_[k].key != nullptr && slots_[k].key != key) k = (k + 1) & mask;
    return k;
  }
  void Resize(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    for (Slot& slot : old) {
      if (slot.key != nullptr) slots_[Home(slot.key)] = std::move(slot);
    }
  }
  std::vector<Slot> slots_;
  unsigned shift_ = 64;
  size_t count_ = 0;
};

// One child list run back in time beside the tree, which stays as it is:
// the links records change are kept here, the others read from the art.
// An art's own links are right for this list until a record of the list
// moves it or a neighbour, and that record is met first going back.
class ListReplay {
 public:
  ListReplay(const Art& list, size_t records)
      : first_(list.children.front().get()), last_(list.children.back().get()), links_(2 * records + 2) {}

  Art* Next(Art* art) {
    const Links* links = links_.Find(art);
    return links != nullptr ? links->next : art->nextSibling;
  }
  void Unlink(Art* art) {
    Links& own = Of(art);
    Art* prior = own.prior;
    Art* next = own.next;
    (prior != nullptr ? Of(prior).next : first_) = next;
    (next != nullptr ? Of(next).prior : last_) = prior;
    Of(art) = Links{};
  }
  void Link(Art* art, Art* before) {
    Art* prior = before != nullptr ? Of(before).prior : last_;
    Of(art) = Links{prior, before};
    (prior != nullptr ? Of(prior).next : first_) = art;
    (before != nullptr ? Of(before).prior : last_) = art;
  }

 private:
  struct Links {
    Art* prior = nullptr;
    Art* next = nullptr;
  };
  Links& Of(Art* art) {
    bool fresh = false;
    Links& links = links_.At(art, fresh);
    if (fresh) links = Links{art->priorSibling, art->nextSibling};
    return links;
  }
  Art* first_;
  Art* last_;
  ArtTable<Links> links_;
};

// A record that stays links its art next to a sibling that goes: it is to
// link next to the first sibling that stays after it instead. Which one
// that is depends on the list as the record met it. Each list holding such
// a sibling is run back beside the tree, from its state now through the
// records that touch it, to the first of them that needs mending; each is
// mended as the list stood before it ran. The tree is not touched, and the
// places found are written once all lists are done, the records read
// going back being as recorded.
// `toMend` tells for each record from `records.begin()` on whether one of
// its siblings goes while its own art stays.
template <typename Records, typename Goes>
void MendSiblings(Records records, const std::vector<bool>& toMend, Goes&& goes) {
  // The lists to run, each from its first record to mend on.
  struct Record {
    UndoChange* change;
    uint32_t at;  // its place among `records`
  };
  struct Run {
    const Art* list = nullptr;
    size_t firstToMend = 0;
    std::vector<Record> records;  // touching the list, from that one on
  };
  std::vector<Run> runs;
  ArtTable<uint32_t> runOf(64);
  const auto addList = [&](const Art* list, size_t at) {
    bool fresh = false;
    uint32_t& run = runOf.At(list, fresh);
    if (!fresh) return;
    run = static_cast<uint32_t>(runs.size());
    runs.push_back(Run{list, at, {}});
  };
  const auto addRecord = [&](const Art* list, uint32_t at, UndoChange& change) {
    if (const uint32_t* run = runOf.Find(list); run != nullptr && at >= runs[*run].firstToMend) {
      runs[*run].records.push_back({&change, at});
    }
  };
  for (int pass = 0; pass < 2; ++pass) {
    uint32_t at = 0;
    for (UndoChange& change : records) {
      const uint32_t index = at++;
      if (pass == 0 && !toMend[index]) continue;
      if (const auto* insert = std::get_if<InsertChange>(&change)) {
        pass == 0 ? addList(insert->parent, index) : addRecord(insert->parent, index, change);
      } else if (const auto* removal = std::get_if<RemoveChange>(&change)) {
        pass == 0 ? addList(removal->parent, index) : addRecord(removal->parent, index, change);
      } else if (const auto* move = std::get_if<MoveChange>(&change)) {
        if (pass == 0) {
          if (goes(move->fromBefore)) addList(move->fromParent, index);
          if (goes(move->toBefore)) addList(move->toParent, index);
        } else {
          addRecord(move->fromParent, index, change);
          if (move->toParent != move->fromParent) addRecord(move->toParent, index, change);
        }
      }
    }
  }

  struct Mended {
    Art** place;
    Art* before;
  };
  std::vector<Mended> mended;
  for (Run& run : runs) {
    ListReplay list(*run.list, run.records.size());
    const auto staying = [&](Art* at, const Art* leaving) {
      while (at != nullptr && (goes(at) || at == leaving)) at = list.Next(at);
      return at;
    };
    // Back through the list's records: each is taken back, and then the
    // list is as the record met it.
    for (auto it = run.records.rbegin(); it != run.records.rend(); ++it) {
      UndoChange& change = *it->change;
      const bool mend = toMend[it->at];
      if (auto* insert = std::get_if<InsertChange>(&change)) {
        list.Unlink(insert->art);
        if (mend) mended.push_back({&insert->before, staying(insert->before, nullptr)});
      } else if (auto* removal = std::get_if<RemoveChange>(&change)) {
        list.Link(removal->art, removal->before);
        if (mend) mended.push_back({&removal->before, staying(removal->before, nullptr)});
      } else if (auto* move = std::get_if<MoveChange>(&change)) {
        if (move->toParent == run.list) list.Unlink(move->art);
        if (move->fromParent == run.list) list.Link(move->art, move->fromBefore);
        if (mend && move->fromParent == run.list && goes(move->fromBefore)) {
          mended.push_back({&move->fromBefore, staying(move->fromBefore, nullptr)});
        }
        // Where it goes is read past the art itself, which leaves its place.
        if (mend && move->toParent == run.list && goes(move->toBefore)) {
          mended.push_back({&move->toBefore, staying(move->toBefore, move->art)});
        }
      }
    }
  }
  for (const Mended& m : mended) *m.place = m.before;
}

// Text frames (stories and path objects name them) and layer groups
// (layers do) are never forgotten; nor is art older than the transaction.
bool MayForget(const Art& art, uint64_t newerThan) {
  return art.serial > newerThan && !art.IsLayerGroup() && art.As<TextFrameData>() == nullptr;
}

// The command's records, for range-for (clang's ranges reject deque
// iterators of this library version).
struct RecordRange {
  std::deque<UndoChange>::iterator first;
  std::deque<UndoChange>::iterator last;
  auto begin() const { return first; }
  auto end() const { return last; }
};

// Which disposed top each candidate belongs to. Candidates were made in
// the transaction, so their serials are a dense run above `newerThan`:
// a flat table indexed by serial, where a hash map cost a cache miss a
// question over every record of a large command.
class CandidateTops {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit CandidateTops(uint64_t newerThan) : base_(newerThan + 1) {}

  // Disposed subtrees are apart, so an art is given one top only.
  void Add(const Art& art, uint32_t top) {
    const auto at = static_cast<size_t>(art.serial - base_);
    if (at >= tops_.size()) tops_.resize(at + 1, kNone);
    tops_[at] = top;
  }

  uint32_t Find(const Art* art) const { return art == nullptr ? kNone : FindSerial(art->serial); }

  uint32_t FindSerial(uint64_t serial) const {
    if (serial < base_) return kNone;
    const auto at = static_cast<size_t>(serial - base_);
    return at < tops_.size() ? tops_[at] : kNone;
  }

 private:
  uint64_t base_;
  std::vector<uint32_t> tops_;
};

}  // namespace

TransientArt TakeTransientArt(UndoTransaction& transaction, size_t from, const Document& document,
                              uint64_t newerThan) {
  const auto first =
      transaction.changes.begin() + static_cast<std::ptrdiff_t>(std::min(from, transaction.changes.size()));
  const auto records = [&] { return RecordRange{first, transaction.changes.end()}; };
  // Candidates: each disposed top whose whole subtree may be forgotten.
  // Its art is walked once here (the art is cold by the time the command
  // ends): what the later steps need of it is kept beside the tops.
  std::vector<const RemoveChange*> tops;
  std::vector<Art*> topArt;           // each top's subtree in walk order, one top after another
  std::vector<size_t> topArtStart;    // where each top's run of `topArt` begins
  std::vector<bool> topSelected;      // a selected bit is set somewhere in it
  CandidateTops candidateOf(newerThan);
  std::vector<const RemoveChange*> removals;  // each owning its art
  for (const UndoChange& change : records()) {
    if (const auto* removal = std::get_if<RemoveChange>(&change); removal != nullptr && removal->owned) {
      removals.push_back(removal);
    }
  }
  // The tops are far apart in memory: the next few are fetched while one
  // is walked.
  constexpr size_t kFetchAhead = 4;
  for (size_t r = 0; r < removals.size(); ++r) {
    if (r + kFetchAhead < removals.size()) PrefetchArt(removals[r + kFetchAhead]->owned.get());
    const RemoveChange* removal = removals[r];
    const size_t start = topArt.size();
    bool fits = true, selected = false;
    ForEachInSubtree(*removal->owned, [&](Art& a) {
      fits = fits && MayForget(a, newerThan);
      selected = selected || a.Has(kArtSelected);
      topArt.push_back(&a);
    });
    if (!fits) {
      topArt.resize(start);
      continue;
    }
    const auto top = static_cast<uint32_t>(tops.size());
    for (size_t i = start; i < topArt.size(); ++i) candidateOf.Add(*topArt[i], top);
    tops.push_back(removal);
    topArtStart.push_back(start);
    topSelected.push_back(selected);
  }
  topArtStart.push_back(topArt.size());
  if (tops.empty()) return {};

  // Each record's subject and the candidates it holds, read once: the
  // passes below then run over these lists, not over the art.
  std::vector<uint32_t> subjectTop;
  subjectTop.reserve(static_cast<size_t>(transaction.changes.end() - first));
  struct Hold {
    uint32_t holder;  // the subject's top, kNone when it is no candidate
    uint32_t held;
  };
  std::vector<Hold> holds;
  for (const UndoChange& change : records()) {
    const uint32_t subject = candidateOf.FindSerial(SubjectSerialOf(change));
    subjectTop.push_back(subject);
    ForEachHeld(change, [&](const Art* art) {
      if (const uint32_t held = candidateOf.Find(art); held != CandidateTops::kNone) holds.push_back({subject, held});
    });
  }

  // A candidate stays when a record that stays holds it; that may make
  // its own records stay, which hold others: until nothing changes.
  std::vector<bool> stays(tops.size(), false);
  for (const Art* kept : {document.insertionPoint, document.isolatedArt, document.patternArt}) {
    if (const uint32_t top = candidateOf.Find(kept); top != CandidateTops::kNone) stays[top] = true;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const Hold& hold : holds) {
      if (stays[hold.held] || (hold.holder != CandidateTops::kNone && !stays[hold.holder])) continue;
      stays[hold.held] = true;
      changed = true;
    }
  }
  const auto goesTop = [&](uint32_t top) { return top != CandidateTops::kNone && !stays[top]; };
  const auto goes = [&](const Art* art) { return goesTop(candidateOf.Find(art)); };
  if (std::find(stays.begin(), stays.end(), false) == stays.end()) return {};

  std::vector<bool> toMend(subjectTop.size(), false);
  bool mend = false;
  size_t index = 0;
  for (const UndoChange& change : records()) {
    const size_t at = index++;
    if (goesTop(subjectTop[at])) continue;
    ForEachSibling(change, [&](const Art* sibling) {
      if (goes(sibling)) toMend[at] = mend = true;
    });
  }
  if (mend) MendSiblings(records(), toMend, goes);

  TransientArt gone;
  auto staying = first;  // the records that stay close up in place
  index = 0;
  for (auto it = first; it != transaction.changes.end(); ++it) {
    UndoChange& change = *it;
    if (!goesTop(subjectTop[index++])) {
      if (staying != it) *staying = std::move(change);
      ++staying;
      continue;
    }
    if (auto* removal = std::get_if<RemoveChange>(&change); removal != nullptr && removal->owned) {
      // Art is owned by one record at a time, so a removal that goes and
      // owns its art is a candidate top, walked already.
      const uint32_t top = subjectTop[index - 1];
      if (tops[top] == removal) {
        gone.selected = gone.selected || topSelected[top];
        gone.art.insert(gone.art.end(), topArt.begin() + static_cast<std::ptrdiff_t>(topArtStart[top]),
                        topArt.begin() + static_cast<std::ptrdiff_t>(topArtStart[top + 1]));
      } else {
        ForEachInSubtree(*removal->owned, [&](Art& a) {
          gone.selected = gone.selected || a.Has(kArtSelected);
          gone.art.push_back(&a);
        });
      }
      gone.subtrees.push_back(std::move(removal->owned));
    } else if (auto* content = std::get_if<ArtContentChange>(&change)) {
      // Its selected bit would come and go as the copy swapped in and out.
      gone.selected = gone.selected || (content->content->attributes & kArtSelected) != 0;
      transaction.recorded.erase(content->art);
      gone.contents.push_back(std::move(content->content));
    }
  }
  transaction.changes.erase(staying, transaction.changes.end());
  return gone;
}

}  // namespace hostapp
