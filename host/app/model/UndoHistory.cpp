#include "model/UndoHistory.h"

#include <algorithm>
#include <utility>

#include "model/ArtTree.h"
#include "model/Document.h"
#include "model/ModelHandles.h"
#include "model/TransientArt.h"

namespace hostapp {
namespace {

// Art going into or out of the tree: it and everything inside it live or
// go stale with it; answers whether selected art was among it.
bool SetSubtreeAlive(Art& art, bool alive) {
  bool selected = false;
  ForEachInSubtree(art, [&](Art& a) {
    a.alive = alive;
    if (a.IsLayerGroup()) a.layer->alive = alive;
    if (auto* frame = a.As<TextFrameData>(); frame != nullptr && frame->pathObject) frame->pathObject->alive = alive;
    selected = selected || a.Has(kArtSelected);
  });
  return selected;
}

std::unique_ptr<Art> Unlink(Art& art) {
  std::unique_ptr<Art> owned = art.parent->children.Release(art);
  owned->parent = nullptr;
  return owned;
}

void Link(std::unique_ptr<Art> owned, Art* parent, Art* before) {
  owned->parent = parent;
  parent->children.Insert(std::move(owned), before);
}

}  // namespace

Art* Relink(UndoChange& change, bool forward, bool& in) {
  if (auto* insert = std::get_if<InsertChange>(&change)) {
    if (forward) {
      Link(std::move(insert->owned), insert->parent, insert->before);
    } else {
      insert->owned = Unlink(*insert->art);
    }
    in = forward;
    return insert->art;
  }
  if (auto* removal = std::get_if<RemoveChange>(&change)) {
    if (forward) {
      removal->owned = Unlink(*removal->art);
    } else {
      Link(std::move(removal->owned), removal->parent, removal->before);
    }
    in = !forward;
    return removal->art;
  }
  if (auto* move = std::get_if<MoveChange>(&change)) {
    std::unique_ptr<Art> owned = Unlink(*move->art);
    if (forward) {
      Link(std::move(owned), move->toParent, move->toBefore);
    } else {
      Link(std::move(owned), move->fromParent, move->fromBefore);
    }
  }
  return nullptr;
}

UndoHistory::UndoHistory(Document& document, UndoContext& context) : document_(document), context_(context) {}

UndoHistory::~UndoHistory() = default;

UndoTransaction& UndoHistory::Running() {
  if (!running_) {
    if (context_.kind == 2 && !past_.empty()) {
      running_ = std::move(past_.back());
      past_.pop_back();
      reopened_ = true;
      // This command's first touches are recorded again, so that an undo
      // inside it can take back what it did alone.
      running_->recorded.clear();
    } else {
      running_ = std::make_unique<UndoTransaction>();
      reopened_ = false;
    }
    commandStart_ = running_->changes.size();
    commandSerial_ = document_.LastSerial();
    commandUnrecorded_ = unrecordedEdits_;
    StartStretch();
  }
  return *running_;
}

void UndoHistory::StartStretch() { stretchSerial_ = document_.LastSerial(); }

void UndoHistory::BeforeChange() {
  document_.modified = true;
  // A new change makes what was undone unreachable.
  for (auto& undone : future_) Discard(std::move(undone));
  future_.clear();
}

bool UndoHistory::FirstTouch(const void* part) {
  if (!Recording() || !Running().recorded.insert(part).second) return false;
  BeforeChange();
  return true;
}

void UndoHistory::RecordArt(Art& art) {
  if (!Recording()) return;
  Running();
  if (art.serial > stretchSerial_) {
    // Made in this stretch: undoing its insert takes it out whatever it
    // holds by then, and redoing it brings it back as it was left.
    BeforeChange();
    return;
  }
  if (FirstTouch(&art)) {
    running_->changes.emplace_back(ArtContentChange{&art, std::make_unique<ArtContent>(static_cast<const ArtContent&>(art)), art.serial});
  }
}

void UndoHistory::RecordLayer(Layer& layer) {
  if (FirstTouch(&layer)) {
    running_->changes.emplace_back(
        LayerContentChange{&layer, std::make_unique<LayerContent>(static_cast<const LayerContent&>(layer))});
  }
}

void UndoHistory::RecordContent() {
  if (FirstTouch(&document_)) {
    running_->changes.emplace_back(
        DocumentContentChange{std::make_unique<DocumentContent>(static_cast<const DocumentContent&>(document_))});
  }
}

void UndoHistory::RecordPaint() {
  if (FirstTouch(&document_.paint)) {
    running_->changes.emplace_back(PaintChange{std::make_unique<PaintRecord>(PaintRecord::Of(document_))});
  }
}

void UndoHistory::RecordTextStyles() {
  if (FirstTouch(&document_.textResources)) {
    running_->changes.emplace_back(TextStylesChange{std::make_unique<TextStylesRecord>(TextStylesRecord::Of(document_))});
  }
}

void UndoHistory::RecordStory(const std::shared_ptr<Story>& story) {
  if (story && FirstTouch(story.get())) {
    running_->changes.emplace_back(StoryChange{
        story, std::make_unique<StoryContent>(StoryContent{story->text, story->chars, story->paragraphs, story->frames})});
  }
}

void BeforeStoryEdit(Story& story) {
  if (story.frames.empty()) return;
  Art& frame = *story.frames.front();
  auto* data = frame.As<TextFrameData>();
  if (data == nullptr || data->story.get() != &story || frame.document == nullptr) return;
  frame.document->EditStory(data->story);
}

void UndoHistory::RecordInsert(Art& art) {
  if (!Recording()) {
    if (!replaying_) ++unrecordedEdits_;
    return;
  }
  const bool opens = !running_;
  BeforeChange();
  UndoTransaction& running = Running();
  // The art (a copy with its subtree) was made for this insert, just before
  // it, so it is already the transaction's own.
  if (opens && art.serial > 0) commandSerial_ = std::min(commandSerial_, art.serial - 1);
  running.changes.emplace_back(InsertChange{&art, art.parent, art.nextSibling, nullptr, art.serial});
}

void UndoHistory::RecordRemoval(Art& art, Art* parent, Art* before, std::unique_ptr<Art>& owned) {
  if (!Recording()) {
    if (!replaying_) ++unrecordedEdits_;
    return;
  }
  BeforeChange();
  Running().changes.emplace_back(RemoveChange{&art, parent, before, std::move(owned), art.serial});
}

void UndoHistory::RecordMove(Art& art, Art* fromParent, Art* fromBefore) {
  if (!Recording()) {
    if (!replaying_) ++unrecordedEdits_;
    return;
  }
  BeforeChange();
  UndoTransaction& running = Running();
  if (InsertChange* insert = LastInsertOf(art)) {
    // Art made by the record just before goes straight where it ends up:
    // nothing happened in between that a replay could see.
    insert->parent = art.parent;
    insert->before = art.nextSibling;
    return;
  }
  running.changes.emplace_back(MoveChange{&art, fromParent, fromBefore, art.parent, art.nextSibling});
}

InsertChange* UndoHistory::LastInsertOf(const Art& art) {
  if (!running_ || running_->changes.empty()) return nullptr;
  // Undo inside the command, or back to a mark, reverts from there: a
  // record before that point must keep what it says.
  const size_t last = running_->changes.size() - 1;
  if (last < commandStart_ || (marked_ && last < mark_)) return nullptr;
  auto* insert = std::get_if<InsertChange>(&running_->changes.back());
  return insert != nullptr && insert->art == &art ? insert : nullptr;
}

void UndoHistory::SetTag(const std::string& tag, int32_t integer) {
  UndoTransaction& running = Running();
  running.tag = tag;
  running.tagInteger = integer;
  running.tagged = true;
}

const UndoTransaction* UndoHistory::At(int32_t offset) {
  if (offset == 0) return &Running();
  const auto count = static_cast<int64_t>(offset < 0 ? past_.size() : future_.size());
  const int64_t distance = offset < 0 ? -static_cast<int64_t>(offset) : offset;
  if (distance > count) return nullptr;
  const auto& list = offset < 0 ? past_ : future_;
  return list[static_cast<size_t>(count - distance)].get();
}

void UndoHistory::Apply(UndoChange& change, bool forward, bool& selectionChanged) {
  if (auto* content = std::get_if<ArtContentChange>(&change)) {
    ArtContent& live = *content->art;
    const bool wasSelected = live.attributes & kArtSelected;
    std::swap(live, *content->content);
    document_.ListIfSelected(*content->art);
    selectionChanged = selectionChanged || wasSelected != ((live.attributes & kArtSelected) != 0);
  } else if (auto* layer = std::get_if<LayerContentChange>(&change)) {
    std::swap(static_cast<LayerContent&>(*layer->layer), *layer->content);
  } else if (auto* whole = std::get_if<DocumentContentChange>(&change)) {
    std::swap(static_cast<DocumentContent&>(document_), *whole->content);
  } else if (auto* paint = std::get_if<PaintChange>(&change)) {
    paint->record->SwapWith(document_);
  } else if (auto* styles = std::get_if<TextStylesChange>(&change)) {
    styles->record->SwapWith(document_);
  } else if (auto* text = std::get_if<StoryChange>(&change)) {
    Story& story = *text->story;
    StoryContent& saved = *text->content;
    std::swap(story.text, saved.text);
    std::swap(story.chars, saved.chars);
    std::swap(story.paragraphs, saved.paragraphs);
    std::swap(story.frames, saved.frames);
    story.Changed();
  } else {
    bool in = false;
    if (Art* art = Relink(change, forward, in)) selectionChanged = SetSubtreeAlive(*art, in) || selectionChanged;
  }
}

void UndoHistory::Replay(UndoTransaction& transaction, bool forward, bool& selectionChanged) {
  replaying_ = true;
  selectionChanged = selectionChanged || transaction.freedSelected;
  if (forward) {
    for (UndoChange& change : transaction.changes) Apply(change, true, selectionChanged);
  } else {
    for (auto it = transaction.changes.rbegin(); it != transaction.changes.rend(); ++it) {
      Apply(*it, false, selectionChanged);
    }
  }
  replaying_ = false;
  document_.modified = true;
}

void UndoHistory::SetMark() {
  UndoTransaction& running = Running();
  // Parts touched before the mark must be copied again when changed after it.
  running.recorded.clear();
  mark_ = running.changes.size();
  marked_ = true;
  StartStretch();
}

void UndoHistory::ClearMark() { marked_ = false; }

bool UndoHistory::Undo(bool& selectionChanged) {
  if (marked_) {
    if (!running_ || running_->changes.size() <= mark_) return true;  // nothing changed since the mark
  }
  const size_t start = marked_ ? mark_ : commandStart_;
  if (running_ && running_->changes.size() > start) {
    // Only what this command changed goes back; it can't be redone.
    auto reverted = std::make_unique<UndoTransaction>();
    auto first = running_->changes.begin() + static_cast<std::ptrdiff_t>(start);
    reverted->changes.assign(std::make_move_iterator(first), std::make_move_iterator(running_->changes.end()));
    running_->changes.erase(first, running_->changes.end());
    running_->recorded.clear();
    StartStretch();
    Replay(*reverted, false, selectionChanged);
    Discard(std::move(reverted));
    return true;
  }
  if (running_ && reopened_) {
    // The reopened transaction is the newest completed one.
    std::unique_ptr<UndoTransaction> newest = std::move(running_);
    reopened_ = false;
    Replay(*newest, false, selectionChanged);
    future_.push_back(std::move(newest));
    return true;
  }
  if (past_.empty()) return false;
  std::unique_ptr<UndoTransaction> newest = std::move(past_.back());
  past_.pop_back();
  Replay(*newest, false, selectionChanged);
  future_.push_back(std::move(newest));
  return true;
}

bool UndoHistory::Redo(bool& selectionChanged) {
  if (future_.empty()) return false;
  std::unique_ptr<UndoTransaction> next = std::move(future_.back());
  future_.pop_back();
  Replay(*next, true, selectionChanged);
  past_.push_back(std::move(next));
  return true;
}

void UndoHistory::Commit() {
  marked_ = false;
  FreeDiscarded();
  if (!running_) return;
  std::unique_ptr<UndoTransaction> running = std::move(running_);
  const bool kept = reopened_ || !running->Empty();
  if (kept && commandUnrecorded_ == unrecordedEdits_) FreeTransientArt(*running);
  if (reopened_) {
    past_.push_back(std::move(running));
  } else if (!kept) {
    Discard(std::move(running));
  } else if (context_.kind == 2 && !past_.empty()) {
    // Joined to the newest: its records come after the newest's.
    UndoTransaction& newest = *past_.back();
    for (UndoChange& change : running->changes) newest.changes.push_back(std::move(change));
    newest.recorded.insert(running->recorded.begin(), running->recorded.end());
    newest.freedSelected = newest.freedSelected || running->freedSelected;
    if (running->tagged) {
      newest.tag = running->tag;
      newest.tagInteger = running->tagInteger;
      newest.tagged = true;
    }
    running->changes.clear();
    Discard(std::move(running));
  } else {
    past_.push_back(std::move(running));
  }
  reopened_ = false;
  commandStart_ = 0;
}

namespace {

void AddHoldings(const UndoTransaction* transaction, UndoHoldings& holdings) {
  if (transaction == nullptr) return;
  for (const UndoChange& change : transaction->changes) {
    if (const auto* c = std::get_if<ArtContentChange>(&change); c != nullptr && c->content) {
      holdings.contents.push_back(c->content.get());
    } else if (const auto* s = std::get_if<StoryChange>(&change); s != nullptr && s->story) {
      holdings.stories.push_back(s->story.get());
    } else if (const auto* i = std::get_if<InsertChange>(&change); i != nullptr && i->owned) {
      ForEachInSubtree(*i->owned, [&](Art& a) { holdings.art.push_back(&a); });
    } else if (const auto* r = std::get_if<RemoveChange>(&change); r != nullptr && r->owned) {
      ForEachInSubtree(*r->owned, [&](Art& a) { holdings.art.push_back(&a); });
    }
  }
}

// What a dropped transaction held alone, about to be freed: the handles of
// its art (and their path objects) go stale and its frames leave their
// stories. Live stories and path objects stay: a content copy shares them
// with its art, and an undone frame's story may be a live one.
void LetGoOfUndone(Document& document, const UndoHoldings& held) {
  ModelHandles* handles = document.Handles();
  const auto retire = [&](ArtContent& content) {
    if (content.dictionary && handles != nullptr) {
      handles->RetireDictionary(std::shared_ptr<Dictionary>(content.dictionary.release()));
    }
  };
  for (Art* art : held.art) {
    if (handles != nullptr) handles->art.Forget(art);
    retire(*art);
    if (auto* frame = art->As<TextFrameData>()) {
      if (frame->story) std::erase(frame->story->frames, art);
      if (frame->pathObject && handles != nullptr) handles->art.Forget(frame->pathObject.get());
    }
    for (Art** kept : {&document.insertionPoint, &document.isolatedArt, &document.patternArt}) {
      if (*kept == art) *kept = nullptr;
    }
  }
  for (ArtContent* content : held.contents) retire(*content);
}

}  // namespace

UndoHoldings UndoHistory::Holdings() const {
  UndoHoldings holdings;
  AddHoldings(running_.get(), holdings);
  for (const auto* list : {&past_, &future_, &discarded_}) {
    for (const auto& transaction : *list) AddHoldings(transaction.get(), holdings);
  }
  return holdings;
}

void UndoHistory::Clear() {
  running_.reset();
  past_.clear();
  future_.clear();
  discarded_.clear();
  reopened_ = false;
  marked_ = false;
  commandStart_ = 0;
  mark_ = 0;
}

void UndoHistory::FreeTransientArt(UndoTransaction& transaction) {
  // Only this command's records: those of art it made lie among them, and
  // a long context does not read its earlier commands' again.
  TransientArt gone = TakeTransientArt(transaction, commandStart_, document_, commandSerial_);
  if (gone.subtrees.empty()) return;
  transaction.freedSelected = transaction.freedSelected || gone.selected;
  UndoHoldings held;
  held.art = std::move(gone.art);
  for (const auto& content : gone.contents) held.contents.push_back(content.get());
  LetGoOfUndone(document_, held);
}  // `gone` frees the art

void UndoHistory::Discard(std::unique_ptr<UndoTransaction> transaction) {
  if (transaction && !transaction->changes.empty()) discarded_.push_back(std::move(transaction));
}

void UndoHistory::FreeDiscarded() {
  // Not kept for the document's life: the handles of what they held go
  // stale first, so no plug-in can reach freed art through them.
  std::vector<std::unique_ptr<UndoTransaction>> dropped;
  dropped.swap(discarded_);
  UndoHoldings held;
  for (const auto& transaction : dropped) AddHoldings(transaction.get(), held);
  LetGoOfUndone(document_, held);
}

}  // namespace hostapp
