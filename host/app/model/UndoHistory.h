#pragma once
// A document's undo history: transactions of recorded changes. A change
// is recorded before it is made, by copy-on-write of what it touches: the
// content of an art or a layer, the document's content, or a link of art
// into or out of the tree. A record is its own inverse (content swaps with
// the live content, links relink), so undo and redo replay the same
// records and art keeps its identity and handles throughout.
#include <cstdint>
#include <memory>
#include <string>
#include <deque>
#include <unordered_set>
#include <variant>
#include <vector>

#include "model/Document.h"
#include "model/PaintRecord.h"
#include "text/Story.h"

namespace hostapp {

// Application-wide kind of the running undo context (AIUndoContextKind).
// Changes are recorded only while a command runs (a script message or a
// panel event), so a document's own loading and a test's fixture are not.
struct UndoContext {
  int kind = 0;  // 0 standard, 1 silent, 2 append
  bool inCommand = false;
};

// Copied content is boxed, so that a change costs no more than a few
// pointers whatever it records (most changes are links).
struct ArtContentChange {
  Art* art = nullptr;
  std::unique_ptr<ArtContent> content;
  uint64_t serial = 0;  // the art's, so the end of a command needs not touch the art to find it
};
struct LayerContentChange {
  Layer* layer = nullptr;
  std::unique_ptr<LayerContent> content;
};
struct DocumentContentChange {
  std::unique_ptr<DocumentContent> content;
};
// The document's paint lists and its named text styles.
struct PaintChange {
  std::unique_ptr<PaintRecord> record;
};
struct TextStylesChange {
  std::unique_ptr<TextStylesRecord> record;
};
// A story's text, attributes and frames (its layout follows them).
struct StoryContent {
  std::u16string text;
  std::vector<std::shared_ptr<const CharAttributes>> chars;
  std::vector<ParaAttributes> paragraphs;
  std::vector<Art*> frames;
};
struct StoryChange {
  std::shared_ptr<Story> story;
  std::unique_ptr<StoryContent> content;
};
// `art` went into `parent` in front of `before`; `owned` holds it while undone.
struct InsertChange {
  Art* art = nullptr;
  Art* parent = nullptr;
  Art* before = nullptr;
  std::unique_ptr<Art> owned;
  uint64_t serial = 0;  // the art's
};
// `art` left `parent` in front of `before`; `owned` holds it while done.
struct RemoveChange {
  Art* art = nullptr;
  Art* parent = nullptr;
  Art* before = nullptr;
  std::unique_ptr<Art> owned;
  uint64_t serial = 0;  // the art's
};
struct MoveChange {
  Art* art = nullptr;
  Art* fromParent = nullptr;
  Art* fromBefore = nullptr;
  Art* toParent = nullptr;
  Art* toBefore = nullptr;
};
using UndoChange = std::variant<ArtContentChange, LayerContentChange, DocumentContentChange, PaintChange,
                                TextStylesChange, StoryChange, InsertChange, RemoveChange, MoveChange>;

struct UndoTransaction {
  std::string tag;
  int32_t tagInteger = 0;
  bool tagged = false;
  std::deque<UndoChange> changes;  // in the order they were made; a deque never moves them as it grows
  std::unordered_set<const void*> recorded;  // art, layers and the document whose content is copied
  // Art it made and disposed was freed with its records; a selected bit set
  // in it made each replay report a selection change, as it still does.
  bool freedSelected = false;
  bool Empty() const { return changes.empty() && !tagged; }
};

// What a history holds that the document's tree does not: art out of the
// tree (removed, or inserted and undone; every art of each subtree),
// copies of art content, and stories whose frames it recorded.
struct UndoHoldings {
  std::vector<Art*> art;
  std::vector<ArtContent*> contents;
  std::vector<Story*> stories;
};

// The tree part of a record: links its art in (forward for an insert) or
// out. Answers the art that went in or out, `in` telling which; null for a
// move or a record of no link.
Art* Relink(UndoChange& change, bool forward, bool& in);

// Records the story of a text frame before it changes (nothing outside a
// command or for a story without frames).
void BeforeStoryEdit(Story& story);

class UndoHistory {
 public:
  UndoHistory(Document& document, UndoContext& context);
  ~UndoHistory();

  // Recording; nothing is recorded while a transaction replays or in a
  // silent context. Each marks the document modified.
  void RecordArt(Art& art);
  void RecordLayer(Layer& layer);
  void RecordContent();
  void RecordPaint();
  void RecordTextStyles();
  void RecordStory(const std::shared_ptr<Story>& story);
  void RecordInsert(Art& art);
  void RecordRemoval(Art& art, Art* parent, Art* before, std::unique_ptr<Art>& owned);
  void RecordMove(Art& art, Art* fromParent, Art* fromBefore);
  // Art just made: made while nothing records, it counts as older than
  // the stretch, as no undo takes it out.
  void NoteMade(const Art& art) {
    if (!Recording()) {
      stretchSerial_ = art.serial;
      ++unrecordedEdits_;
    }
  }

  // The running transaction (append context: the newest completed one,
  // reopened). Tags and offsets: 0 running, -1 … -past completed newest
  // first, +1 … +future undone, next to redo first.
  void SetTag(const std::string& tag, int32_t integer);
  const UndoTransaction* At(int32_t offset);
  size_t Past() const { return past_.size(); }
  size_t Future() const { return future_.size(); }

  // Undo reverts the running transaction's changes when it has any (they
  // are dropped), else the newest completed one; Redo reapplies the newest
  // undone one. False when there is nothing to move. `selectionChanged`
  // tells whether a selected bit changed.
  bool Undo(bool& selectionChanged);
  bool Redo(bool& selectionChanged);
  // A mark at the running transaction's end: until the command ends (or
  // ClearMark), Undo reverts only what changed after it, and nothing when
  // nothing did. Each part changed after the mark is copied again.
  void SetMark();
  void ClearMark();
  // For a document that closes: what the history holds, to let go of its
  // handles, then Clear() frees it all.
  UndoHoldings Holdings() const;
  void Clear();

  // The running transaction becomes the newest completed one (joined to it
  // in an append context) unless it has no change and no tag.
  void Commit();

 private:
  UndoTransaction& Running();
  // True when `part` is first changed in the running transaction: it is to
  // be copied now.
  bool FirstTouch(const void* part);
  // The running command's newest record when it is `art`'s insert (and not
  // before a mark): a move right after it can join it.
  InsertChange* LastInsertOf(const Art& art);
  // Where a stretch starts that an undo reverts whole: the running
  // transaction, a command reopening it, a mark.
  void StartStretch();
  void BeforeChange();
  void Replay(UndoTransaction& transaction, bool forward, bool& selectionChanged);
  void Apply(UndoChange& change, bool forward, bool& selectionChanged);
  void Discard(std::unique_ptr<UndoTransaction> transaction);
  void FreeDiscarded();
  // Frees what the command that ends made and disposed (TransientArt.h).
  void FreeTransientArt(UndoTransaction& transaction);
  bool Recording() const { return context_.inCommand && !replaying_ && context_.kind != 1; }

  Document& document_;
  UndoContext& context_;
  std::vector<std::unique_ptr<UndoTransaction>> past_;    // oldest first
  std::vector<std::unique_ptr<UndoTransaction>> future_;  // next to redo last
  std::unique_ptr<UndoTransaction> running_;
  bool reopened_ = false;  // running_ is the newest completed one, reopened
  size_t commandStart_ = 0;  // the running command's first change in running_
  // The newest art's serial and the count of unrecorded edits when the
  // running command first recorded: art made later is the command's own.
  uint64_t commandSerial_ = 0;
  uint64_t commandUnrecorded_ = 0;
  // Art made after the stretch started (a larger serial) goes with the
  // undo of its insert, so its content needs no copy.
  uint64_t stretchSerial_ = 0;
  // Art made and tree changes while nothing recorded (outside a command, in
  // a silent one): a transaction open meanwhile no longer holds every link
  // of what it made, so it frees none of it.
  uint64_t unrecordedEdits_ = 0;
  bool marked_ = false;
  size_t mark_ = 0;  // the first change after the mark in running_
  bool replaying_ = false;
  // Dropped transactions wait here until the command ends: freeing art in
  // the middle of a change could pull it from under a walk over the
  // selection. Commit frees them.
  std::vector<std::unique_ptr<UndoTransaction>> discarded_;
};

}  // namespace hostapp
