/*
 * Owns a document's art tree with its layers, symbols and selection list, and carries out the
 * edits on them. Art is made detached by Make, then placed by Insert; Move and Dispose take it out
 * through Detach. Before Attach there are no handles and no history, so edits simply go
 * unrecorded. Afterwards the Edit calls must come before a change, while insertions, moves and
 * removals are recorded once done. FreeArt ends it all, leaving an empty root.
 */
#include "model/Document.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "model/ArtTree.h"
#include "model/ModelHandles.h"
#include "model/PaintImport.h"
#include "model/UndoHistory.h"
#include "text/StoryCopy.h"

namespace hostapp {
namespace {

// Layer colours in the order new layers take them (8-bit values x 257).
constexpr LayerColor kLayerColors[] = {
    {79 * 257, 128 * 257, 255 * 257},  // light blue
    {255 * 257, 79 * 257, 79 * 257},   // red
    {79 * 257, 255 * 257, 79 * 257},   // green
    {79 * 257, 79 * 257, 255 * 257},   // blue
    {255 * 257, 255 * 257, 79 * 257},  // yellow
    {255 * 257, 79 * 257, 255 * 257},  // magenta
    {79 * 257, 255 * 257, 255 * 257},  // cyan
    {128 * 257, 128 * 257, 128 * 257}, // gray
    {0, 0, 0},                         // black
};

}  // namespace

// The root is not built by Make, so it takes no serial number, UUID or handle.
Document::Document() : root(std::make_unique<Art>()) { root->document = this; }

Document::~Document() {
  // The art go after the list: none of them is to look for it.
  for (Art* art : selectionList_) art->selectionSlot = -1;
  selectionList_.clear();
}

Symbol& Document::AddSymbol(const std::string& symbolName) {
  EditContent();
  // The store owns the symbol, while the symbols list only points to it and gives the order.
  symbolStore.push_back(std::make_unique<Symbol>(Symbol{symbolName}));
  symbols.push_back(symbolStore.back().get());
  return *symbols.back();
}

bool Document::HoldsSymbol(const Symbol* symbol) const {
  // Compares addresses only, so the symbol itself is never read.
  return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

void Document::Edit(Art& art) {
  // Art of another document, or of none, is not this history's to record.
  if (history_ && art.document == this) history_->RecordArt(art);
}

void Document::Edit(Layer& layer) {
  if (history_) history_->RecordLayer(layer);
}

void Document::EditContent() {
  if (history_) history_->RecordContent();
}

void Document::EditPaint() {
  if (history_) history_->RecordPaint();
}

void Document::EditTextStyles() {
  if (history_) history_->RecordTextStyles();
}

void Document::EditStory(const std::shared_ptr<Story>& story) {
  if (history_) history_->RecordStory(story);
}

std::vector<Layer*> Document::TopLevelLayers() const {
  std::vector<Layer*> result;
  // Relies on the rule that every child of the root is a layer group.
  for (const auto& group : root->children) result.push_back(group->layer);
  return result;
}

std::vector<Layer*> Document::LayersInOrder() const {
  std::vector<Layer*> result;
  for (Art* art : DocumentOrder(*this)) {
    if (art->IsLayerGroup()) result.push_back(art->layer);
  }
  return result;
}

Art* Document::CurrentLayerGroup() const {
  // A deleted current layer is passed over for the first top-level group; null means the document
  // has no layers.
  if (currentLayer != nullptr && currentLayer->alive) return currentLayer->group;
  return root->children.empty() ? nullptr : root->children.front().get();
}

Layer& Document::MakeLayer(Art& group, const std::string& title) {
  auto layer = std::make_unique<Layer>();
  ++layerNumber_;
  // The number also counts titled layers: if the third layer is named by the caller, the next
  // untitled one is "Layer 4". Colours repeat after nine, so layer 10 takes the first colour
  // again.
  layer->title = title.empty() ? "Layer " + std::to_string(layerNumber_) : title;
  layer->color = kLayerColors[(layerNumber_ - 1) % std::size(kLayerColors)];
  layer->group = &group;
  group.layer = layer.get();
  layers.push_back(std::move(layer));
  return *layers.back();
}

Layer& Document::NewLayer(const Place& place, const std::string& title, UuidChoice uuid) {
  Art& group = NewArt(kGroupArt, place, uuid);
  Layer& layer = MakeLayer(group, title);
  if (handles_ != nullptr) handles_->layers.HandleOf(&layer);
  // Recorded before currentLayer changes, so an undo can find the earlier one.
  EditContent();
  currentLayer = &layer;
  return layer;
}

std::unique_ptr<Art> Document::Make(AIArtType type, UuidChoice uuid) {
  auto art = std::make_unique<Art>();
  art->type = type;
  art->document = this;
  // Serial numbers give the order of making, which Attach later uses to hand out handles in that
  // order.
  art->serial = ++lastSerial_;
  art->data = DefaultArtData(type);
  art->style = DefaultArtStyle(type, colorModel);
  if (uuid == UuidChoice::Fresh) art->uuid = NewUuid();
  if (type == kTextFrameArt) GiveOwnStory(*art, nullptr);
  Register(*art);
  if (history_) history_->NoteMade(*art);
  return art;
}

void Document::Register(Art& art) {
  if (handles_ != nullptr) handles_->art.HandleOf(&art);
}

Art& Document::Insert(std::unique_ptr<Art> art, const Place& place) {
  art->parent = place.container;
  Art& inserted = place.container->children.Insert(std::move(art), place.before);
  if (history_) history_->RecordInsert(inserted);
  return inserted;
}

// Ownership passes to the caller. The art must have a parent, and recording the change is left to
// the caller, who must note the old parent and sibling beforehand.
std::unique_ptr<Art> Document::Detach(Art& art) {
  std::unique_ptr<Art> owned = art.parent->children.Release(art);
  owned->parent = nullptr;
  return owned;
}

Art& Document::NewArt(AIArtType type, const Place& place, UuidChoice uuid) {
  return Insert(Make(type, uuid), place);
}

std::shared_ptr<Art> Document::NewPathObject(Art& frame, PathData path) {
  std::shared_ptr<Art> object = Make(kPathArt, UuidChoice::None);
  // The frame is the parent, but the path is not among its children. InTree relies on this link to
  // tell a path object from art in the tree.
  object->parent = &frame;
  object->data = std::move(path);
  return object;
}

std::unique_ptr<Art> Document::BuildCopy(const Art& source) {
  auto copy = Make(source.type, UuidChoice::Fresh);
  // The selected bit is dropped because the copy is not on the selection list.
  copy->attributes = source.attributes & ~kArtSelected;
  copy->name = source.name;
  copy->note = source.note;
  copy->textWrap = source.textWrap;
  copy->tags = source.tags;
  if (source.dictionary) copy->dictionary = CopyDictionary(*source.dictionary);
  // For a text frame this still points at the source's story and path object, until GiveOwnStory
  // below gives the copy its own.
  copy->data = source.data;
  copy->style = source.style;
  if (const auto* frame = source.As<TextFrameData>()) {
    // A copied frame gets a story of its own.
    std::shared_ptr<Art> shape;
    if (frame->pathObject && frame->pathObject->As<PathData>()) {
      shape = NewPathObject(*copy, *frame->pathObject->As<PathData>());
    }
    GiveOwnStory(*copy, std::move(shape));
  }
  for (const auto& child : source.children) {
    auto childCopy = BuildCopy(*child);
    childCopy->parent = copy.get();
    copy->children.push_back(std::move(childCopy));
  }
  return copy;
}

Art& Document::InsertCopy(const Art& source, const Place& place, const std::string& layerTitleSuffix) {
  // The whole copy is built before it goes in, so copying art into itself
  // sees the source as it was.
  std::unique_ptr<Art> copy = BuildCopy(source);
  // Colours refer to paint by its number in their own document, so a copy from another document
  // needs its paint brought over. Detached art has no document to import from.
  if (source.document != nullptr && source.document != this) ImportPaintOfCopy(*copy, *source.document, *this);
  // Collected before the insertion: when art is copied into itself, its subtree would afterwards
  // contain the copy too. Both lists must run in the same order, as sources[i] is paired with
  // copies[i].
  std::vector<const Art*> sources;
  WalkSubtree(source, [&](const Art& a) { sources.push_back(&a); });
  std::vector<Art*> copies = SubtreeOrder(*copy);
  Art& inserted = Insert(std::move(copy), place);
  for (size_t i = 0; i < sources.size(); ++i) {
    if (!sources[i]->IsLayerGroup()) continue;
    const Layer& from = *sources[i]->layer;
    // Only the top layer takes the suffix: "Ink" with " copy" becomes "Ink copy", while layers
    // inside it keep their titles.
    Layer& layer = MakeLayer(*copies[i], i == 0 ? from.title + layerTitleSuffix : from.title);
    const std::string title = layer.title;
    // This overwrites everything MakeLayer set up, so the title, the group and the alive flag are
    // put back afterwards. Without the group, the new layer would point at the source's art.
    layer = from;
    layer.title = title;
    layer.group = copies[i];
    layer.alive = true;
    if (handles_ != nullptr) handles_->layers.HandleOf(&layer);
  }
  return inserted;
}

void Document::Move(Art& art, const Place& place) {
  // Resolve the index against the tree as it is once the art is out.
  Place target = place;
  // Once detached, the art is no sibling to insert before, so its next sibling stands in. The
  // place must lie outside the art's own subtree.
  if (target.before == &art) target.before = NextSibling(art);
  Art* fromParent = art.parent;
  // Read before Detach takes the art out of the list, since the history needs to know where it
  // stood.
  Art* fromBefore = art.nextSibling;
  std::unique_ptr<Art> owned = Detach(art);
  owned->parent = target.container;
  target.container->children.Insert(std::move(owned), target.before);
  if (history_) history_->RecordMove(art, fromParent, fromBefore);
}

bool Document::Dispose(Art& art) {
  if (&art == root.get() || art.parent == nullptr) return false;
  bool selectionChanged = false;
  bool pointsInside = false;
  // The first pass only looks. EditContent has to run while the session pointers still hold their
  // old values, and the second pass clears them.
  WalkSubtree(art, [&](Art& a) {
    selectionChanged = selectionChanged || a.Has(kArtSelected);
    pointsInside = pointsInside || &a == isolatedArt || &a == patternArt || &a == insertionPoint ||
                   (a.IsLayerGroup() && a.layer == currentLayer);
  });
  if (pointsInside) EditContent();
  WalkSubtree(art, [&](Art& a) {
    a.alive = false;
    if (a.IsLayerGroup()) a.layer->alive = false;
    if (&a == isolatedArt) isolatedArt = nullptr;
    if (&a == patternArt) patternArt = nullptr;
    if (&a == insertionPoint) insertionPoint = nullptr;
    if (auto* frame = a.As<TextFrameData>(); frame != nullptr && frame->story) {
      // The story is recorded while the frame still belongs to it.
      EditStory(frame->story);
      LeaveStory(a);
    }
  });
  Art* parent = art.parent;
  Art* before = art.nextSibling;
  std::unique_ptr<Art> owned = Detach(art);
  if (history_) history_->RecordRemoval(art, parent, before, owned);
  // If the history did not take the art, it is kept here until FreeArt, so pointers to it stay
  // good.
  if (owned) disposed_.push_back(std::move(owned));  // not recorded: gone for good
  if (currentLayer != nullptr && !currentLayer->alive) {
    currentLayer = root->children.empty() ? nullptr : root->children.front()->layer;
  }
  // True when any art in the subtree was selected. Its selected bits and list entries remain, and
  // SelectedInTree filters them out.
  return selectionChanged;
}

bool Document::SetAttributes(Art& art, int32_t mask, int32_t value) {
  mask &= kStoredArtAttributes;
  const int32_t before = art.attributes;
  // Bits outside the mask keep their state: 0101 with mask 0110 and value 0010 becomes 0011.
  const int32_t after = (before & ~mask) | (value & mask);
  if (after == before) return false;
  Edit(art);
  art.attributes = after;
  ListIfSelected(art);
  // True only when the selected bit flipped, so false can still mean that other attributes
  // changed. A deselected art stays listed and is filtered out on reading.
  return ((before ^ art.attributes) & kArtSelected) != 0;
}

void Document::ListIfSelected(Art& art) {
  // A slot of 0 or more means the art is already listed, which keeps it from being entered twice.
  if (!art.Has(kArtSelected) || art.selectionSlot >= 0 || art.document != this) return;
  art.selectionSlot = static_cast<int32_t>(selectionList_.size());
  selectionList_.push_back(&art);
}

void Document::Unlist(Art& art) {
  // Fills the gap with the last entry instead of shifting: removing A from A, B, C leaves C, B.
  // The art must be listed. Its own slot is cleared at the end, because it may itself be the last
  // entry.
  Art* last = selectionList_.back();
  selectionList_[static_cast<size_t>(art.selectionSlot)] = last;
  last->selectionSlot = art.selectionSlot;
  selectionList_.pop_back();
  art.selectionSlot = -1;
}

namespace {

// In the document's tree: not disposed, not taken out by an undo, not a
// text frame's path object.
bool InTree(const Document& document, const Art& art) {
  if (!art.alive) return false;
  const Art* at = &art;
  while (at->parent != nullptr && at->parent->type != kTextFrameArt) at = at->parent;
  // Detached art climbs to a top other than the root, and a path object stops at itself below its
  // frame; both answer false.
  return at == document.root.get();
}

[[maybe_unused]] bool NothingSelected(const Document& document) {
  const std::vector<Art*> order = DocumentOrder(document);
  return std::none_of(order.begin(), order.end(), [](const Art* art) { return art->Has(kArtSelected); });
}

}  // namespace

std::vector<Art*> Document::SelectedInTree() const {
  std::vector<Art*> selected;
  for (Art* art : selectionList_) {
    // The list may hold deselected or removed art, so both are tested here. The result follows the
    // list, not document order.
    if (art->Has(kArtSelected) && InTree(*this, *art)) selected.push_back(art);
  }
  return selected;
}

bool Document::DeselectAll() {
  bool changed = false;
  std::vector<Art*> listed;
  // The list is emptied first because the loop below enters art into it again, and ListIfSelected
  // skips art whose slot is still set.
  listed.swap(selectionList_);
  for (Art* art : listed) art->selectionSlot = -1;
  for (Art* art : listed) {
    // Art out of the tree keeps its bit (an undo may bring it back) and
    // stays listed.
    if (InTree(*this, *art)) {
      // The call stands left of the || so that it runs for every art, even once changed is true.
      changed = SetAttributes(*art, kArtSelected, 0) || changed;
    } else {
      ListIfSelected(*art);
    }
  }
  assert(NothingSelected(*this));
  return changed;
}

Uuid Document::NewUuid() { return CounterUuid(++lastUuid_); }

void Document::NoteUuid(const Uuid& uuid) {
  // Keeps new UUIDs clear of those already in use: after noting counter 40 with the last at 12,
  // the next one made is 41.
  if (auto counter = UuidCounter(uuid); counter && *counter > lastUuid_) lastUuid_ = *counter;
}

void Document::Attach(ModelHandles& handles, UndoContext& undo) {
  handles_ = &handles;
  history_ = std::make_unique<UndoHistory>(*this, undo);
  std::vector<Art*> all = SubtreeOrder(*root);
  all.erase(all.begin());  // the root has no handle
  for (const auto& gone : disposed_) {
    for (Art* art : SubtreeOrder(*gone)) all.push_back(art);
  }
  // The count is fixed beforehand because the loop appends to the same vector. Indexes are used
  // since an append may move its storage.
  for (size_t i = 0, count = all.size(); i < count; ++i) {
    if (const auto* frame = all[i]->As<TextFrameData>(); frame && frame->pathObject) {
      all.push_back(frame->pathObject.get());
    }
  }
  // Art read from a file was made in document order: already sorted.
  const auto made = [](const Art* a, const Art* b) { return a->serial < b->serial; };
  if (!std::is_sorted(all.begin(), all.end(), made)) std::sort(all.begin(), all.end(), made);
  for (Art* art : all) handles.art.HandleOf(art);
  for (const auto& layer : layers) handles.layers.HandleOf(layer.get());
}

namespace {

// The handles of what an art's content owns go stale: its dictionary
// (kept while a plug-in holds a reference) and a text frame's path
// object; the frame's story lets go of its frames.
void LetGoOfContent(ArtContent& content, ModelHandles* handles) {
  if (content.dictionary && handles != nullptr) {
    // Without handles the dictionary simply stays with its content and is freed along with it.
    handles->RetireDictionary(std::shared_ptr<Dictionary>(content.dictionary.release()));
  }
  if (auto* frame = std::get_if<TextFrameData>(&content.data)) {
    // The story may outlive its frames, so it must not keep pointers to them.
    if (frame->story) frame->story->frames.clear();
    if (frame->pathObject) {
      if (handles != nullptr) handles->art.Forget(frame->pathObject.get());
      LetGoOfContent(*frame->pathObject, handles);
    }
  }
}

}  // namespace

void Document::FreeArt() {
  std::vector<Art*> all = SubtreeOrder(*root);
  for (const auto& gone : disposed_) {
    for (Art* art : SubtreeOrder(*gone)) all.push_back(art);
  }
  // The history can hold art, contents and stories that are no longer in the tree, and these need
  // the same letting go.
  UndoHoldings held = history_ ? history_->Holdings() : UndoHoldings{};
  all.insert(all.end(), held.art.begin(), held.art.end());
  for (Art* art : all) {
    // Handles are forgotten while all the art still exists; the history, the disposed art and the
    // old root are freed only further down.
    if (handles_ != nullptr) handles_->art.Forget(art);
    LetGoOfContent(*art, handles_);
  }
  for (ArtContent* content : held.contents) LetGoOfContent(*content, handles_);
  for (Story* story : held.stories) story->frames.clear();
  for (const auto& layer : layers) {
    if (handles_ != nullptr) handles_->layers.Forget(layer.get());
    // The layer objects stay in the list, marked dead and without a group, so pointers to them
    // remain valid.
    layer->alive = false;
    layer->group = nullptr;
  }
  insertionPoint = isolatedArt = patternArt = nullptr;
  if (history_) history_->Clear();
  disposed_.clear();
  root = std::make_unique<Art>();
  root->document = this;
}

std::string DocumentPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  // Works on the text alone and follows no symbolic links: "/a/./b/../c/" becomes "/a/c/", and the
  // loop then drops the final slash. A lone "/" is kept.
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// 8191.5 fits and 8192 does not. NaN fails the first comparison.
bool DocumentSideFits(double side) { return side > 0 && side <= kCanvasLimit; }

void AddStarterContent(Document& document) {
  document.NewLayer(AtBack(*document.root));
  Artboard artboard;
  artboard.name = "Artboard 1";
  // The order is left, top, right, bottom with y up, so the page stands on the origin. It is added
  // without CheckArtboardBounds, so width and height must already fit.
  artboard.bounds = AIRealRect{0, document.height, document.width, 0};
  document.artboards.push_back(artboard);
  document.activeArtboard = 0;
  AddStarterSwatches(document.paint, document.colorModel == 2);
}

}  // namespace hostapp
