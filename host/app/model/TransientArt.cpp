#include "model/TransientArt.h"

#include <algorithm>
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

// A record that stays links its art next to a sibling that goes: it is to
// link next to the first sibling that stays after it instead. Which one
// that is depends on the tree as the record met it, so the transaction is
// run back and forth on the tree's links alone (contents untouched), each
// record read just before it runs forward; both ends are as they were.
// `subjectGoes` answers for the record at an index whether its own art goes.
template <typename Records, typename SubjectGoes, typename Goes>
void MendSiblings(Records records, SubjectGoes&& subjectGoes, Goes&& goes) {
  const auto staying = [&](Art* at, const Art* leaving) {
    while (at != nullptr && (goes(at) || at == leaving)) at = at->nextSibling;
    return at;
  };
  bool in = false;
  for (auto it = records.end(); it != records.begin();) Relink(*--it, false, in);
  size_t index = 0;
  for (UndoChange& change : records) {
    if (subjectGoes(index++)) {
      Relink(change, true, in);
      continue;
    }
    // Read on the tree as it was, which each record then moves on as it
    // was recorded; the mended places count once the art that goes is gone.
    if (auto* insert = std::get_if<InsertChange>(&change)) {
      Art* before = staying(insert->before, nullptr);
      Relink(change, true, in);
      insert->before = before;
    } else if (auto* removal = std::get_if<RemoveChange>(&change)) {
      Art* before = staying(removal->before, nullptr);
      Relink(change, true, in);
      removal->before = before;
    } else if (auto* move = std::get_if<MoveChange>(&change)) {
      Art* fromBefore = staying(move->fromBefore, nullptr);
      // Where it goes is read past the art itself, which leaves its place.
      Art* toBefore = staying(move->toBefore, move->art);
      Relink(change, true, in);
      move->fromBefore = fromBefore;
      move->toBefore = toBefore;
    }
  }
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

  bool mend = false;
  size_t index = 0;
  for (const UndoChange& change : records()) {
    if (goesTop(subjectTop[index++])) continue;
    ForEachSibling(change, [&](const Art* sibling) { mend = mend || goes(sibling); });
  }
  if (mend) MendSiblings(records(), [&](size_t at) { return goesTop(subjectTop[at]); }, goes);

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
