#pragma once
// The document model: what one open document holds, and the edits that
// keep its tree, its layers and the identity of its art consistent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Art.h"
#include "model/Artboards.h"
#include "model/Colors.h"
#include "model/Layer.h"
#include "model/Placement.h"
#include "model/XmpPacket.h"
#include "text/TextResources.h"

namespace hostapp {

class ModelHandles;

struct Symbol {
  std::string name;
  std::shared_ptr<const Art> definition;  // the symbol's art, a detached copy; none until given
};

constexpr int16_t kDefaultRulerUnits = 3;  // points
constexpr int16_t kDefaultColorModel = 1;  // RGB

enum class UuidChoice { Fresh, None };

class UndoHistory;
struct UndoContext;

// What a document holds besides its art, its layers' contents and its
// session state: the part an undo record copies when a command changes any
// of it. It must stay copyable (copies are deep), so document-level state a
// command can change belongs here (see host/README.md, "Undo").
struct DocumentContent {
  double width = 612;  // points
  double height = 792;
  std::vector<Artboard> artboards;  // see Artboards.h for the edits and their limits
  size_t activeArtboard = 0;
  double scale = 1;  // large-canvas documents measure in units of `scale` points
  int16_t rulerUnits = kDefaultRulerUnits;  // AIDocumentRulerUnit
  int16_t colorModel = kDefaultColorModel;  // AIDocumentColorModel
  std::string xmpPacket = DefaultXmpPacket();  // empty after a set without a packet
  std::vector<Symbol*> symbols;             // in the symbol panel's order; owned by the document
  DeepPointer<Dictionary> dictionary;       // the document dictionary; made on first use
  Layer* currentLayer = nullptr;
  // Where new art without a reference goes (see InsertionPlace); null: on
  // top of the current layer.
  Art* insertionPoint = nullptr;
  // Editing modes; nothing in the host enters them yet, tests set them.
  Art* isolatedArt = nullptr;  // the group being edited in isolation
  Art* patternArt = nullptr;   // the group of the pattern being edited
};

struct Document : DocumentContent {
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  std::string name = "Untitled-1";
  std::string filePath;  // empty until saved or opened from a file
  uint64_t redrawCount = 0;  // how often a command ended with a redraw
  bool open = false;         // in the application's list of open documents
  bool modified = false;     // changed since it was opened or saved in place
  // A cloud document's name in the cloud store (its file is
  // <cloud root>/<cloudName>.aic); empty for a local document.
  std::string cloudName;
  // Swatches, custom colours, gradients; patterns are named like symbols
  // and numbered from 1 in colours.
  DocumentPaint paint;
  std::vector<std::unique_ptr<NamedStyle>> styles;  // named graphic styles, in panel order
  std::vector<std::unique_ptr<Symbol>> patterns;

  // Hidden root: its children are the top-level layer groups, top first.
  std::unique_ptr<Art> root;
  // Every layer made, in creation order; deleted layers stay, not alive.
  std::vector<std::unique_ptr<Layer>> layers;
  // Every symbol made; deleted ones stay so stale handles never dangle.
  std::vector<std::unique_ptr<Symbol>> symbolStore;

  // Named text styles; every story of the document lives in its frames.
  TextResources textResources;
  uint64_t textLayouts = 0;  // how many story layouts were made

  // Undo recording. Every change of the document's state goes through
  // these (or through the edits below, which call them) before it is made:
  // the running transaction copies what is changed the first time.
  void Edit(Art& art);
  void Edit(Layer& layer);
  void EditContent();
  // Before a change of the paint lists (swatches, custom colours,
  // gradients, patterns, named graphic styles) or of the named text styles.
  void EditPaint();
  void EditTextStyles();
  void EditStory(const std::shared_ptr<Story>& story);
  UndoHistory& History() { return *history_; }

  // Setters: each records what it changes in the running transaction
  // before it writes, so whoever changes the document through them is
  // undone with the rest of the command.
  // A layer group's name is its layer's title.
  void SetName(Art& art, std::string name);
  void SetNote(Art& art, std::string note);
  void SetTextWrap(Art& art, const TextWrap& wrap);
  // The art's dictionary, made when missing; whatever is written through
  // it later in the transaction is recorded now.
  Dictionary& DictionaryToWrite(Art& art);
  void SetTitle(Layer& layer, std::string title);
  void SetColor(Layer& layer, const LayerColor& color);
  void SetFlag(Layer& layer, bool LayerContent::*flag, bool value);
  void SetDimmedPercent(Layer& layer, double percent);
  void SetCurrentLayer(Layer& layer);
  void SetInsertionPoint(Art* art);
  // Whether a symbol is in the document's symbol list.
  bool HoldsSymbol(const Symbol* symbol) const;
  Symbol& AddSymbol(const std::string& symbolName);

  // Layers. Top-level ones from the top down; all of them (sublayers
  // where they sit) in document order.
  std::vector<Layer*> TopLevelLayers() const;
  std::vector<Layer*> LayersInOrder() const;
  Art* CurrentLayerGroup() const;
  // A new layer whose group goes to `place` (the root's children or a layer
  // group); an empty title gives "Layer N". It becomes the current layer.
  Layer& NewLayer(const Place& place, const std::string& title = {}, UuidChoice uuid = UuidChoice::Fresh);

  // Art. Callers resolve places first (ResolvePlace); these do not refuse.
  Art& NewArt(AIArtType type, const Place& place, UuidChoice uuid = UuidChoice::Fresh);
  // A copy of `source` (of this or another document, or a detached copy)
  // with new UUIDs; tags, names and dictionaries are copied, the selection
  // is not. A layer group's copy is a new layer.
  Art& InsertCopy(const Art& source, const Place& place, const std::string& layerTitleSuffix = " copy");
  void Move(Art& art, const Place& place);
  // Removes the art with its subtree; every art in it stops being alive,
  // layers in it are deleted. True when selected art went.
  bool Dispose(Art& art);

  // The path object of an area or path text frame: a path art outside the
  // tree, with a handle like any art.
  std::shared_ptr<Art> NewPathObject(Art& frame, PathData path);

  // attributes = (attributes & ~mask) | (value & mask) over the stored
  // bits; true when the selected bit changed.
  bool SetAttributes(Art& art, int32_t mask, int32_t value);
  // True when any selected bit changed. Reads the selection list, not the
  // whole document.
  bool DeselectAll();
  // The selection list holds every art of this document whose selected bit
  // is set (and maybe art whose bit has been cleared since): SetAttributes
  // lists art it selects; whatever sets the bit another way (undo, a file
  // being read) lists the art here. Unlist is for the art's destructor.
  void ListIfSelected(Art& art);
  void Unlist(Art& art);
  // The art of the tree whose selected bit is set, from the list, in no
  // particular order.
  std::vector<Art*> SelectedInTree() const;

  // Identity: UUIDs from the document's counter; a UUID read from a file
  // moves the counter past it.
  Uuid NewUuid();
  void NoteUuid(const Uuid& uuid);
  uint64_t LastUuidCounter() const { return lastUuid_; }
  // The serial of the newest art made.
  uint64_t LastSerial() const { return lastSerial_; }
  // Registers every art (in creation order) for handles; later art is
  // registered when made.
  void Attach(ModelHandles& handles, UndoContext& undo);
  ModelHandles* Handles() const { return handles_; }
  // Keeps art out of the tree for good (stale handles never dangle).
  void Bury(std::unique_ptr<Art> art) { disposed_.push_back(std::move(art)); }
  // On closing: frees every art, disposed ones and those the undo history
  // keeps, with the history itself, their handles going stale first. What
  // else plug-ins may name (the document, its layers, symbols and paint)
  // stays, dead; text ranges of its stories see no frames.
  void FreeArt();

 private:
  std::unique_ptr<Art> Make(AIArtType type, UuidChoice uuid);
  std::unique_ptr<Art> BuildCopy(const Art& source);
  Art& Insert(std::unique_ptr<Art> art, const Place& place);
  std::unique_ptr<Art> Detach(Art& art);
  void Register(Art& art);
  Layer& MakeLayer(Art& group, const std::string& title);

  uint64_t lastSerial_ = 0;
  uint64_t lastUuid_ = 0;
  int layerNumber_ = 0;  // for "Layer N"
  std::vector<std::unique_ptr<Art>> disposed_;  // kept so stale handles never dangle
  std::vector<Art*> selectionList_;  // see ListIfSelected
  ModelHandles* handles_ = nullptr;
  std::unique_ptr<UndoHistory> history_;
};

// The form a document's file path is kept and compared in: absolute,
// lexically normal, no trailing "/", so that a document opened by a
// relative path is the one its absolute path names. Empty stays empty.
std::string DocumentPath(const std::string& path);

// A document's width or height: above 0 and no larger than the canvas
// half-width, so that its starter artboard lies on the canvas.
bool DocumentSideFits(double side);

// Default content of a new document: one layer "Layer 1" and one artboard
// "Artboard 1" covering width x height.
void AddStarterContent(Document& document);

}  // namespace hostapp
