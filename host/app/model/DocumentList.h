#pragma once
// The open documents, in the order they were opened, and the current one,
// with the handles of everything in them.
#include <memory>
#include <string>
#include <vector>

#include "model/Document.h"
#include "model/ModelHandles.h"
#include "model/UndoHistory.h"

namespace hostapp {

class DocumentList {
 public:
  // Opens a new document with one layer and one artboard and makes it
  // current.
  Document& New(const std::string& name = {}, double width = 612, double height = 792);
  // Takes a document built elsewhere (a file reader) and makes it current.
  Document& Add(std::unique_ptr<Document> document);
  // Closes a document; the one opened before it becomes current. Its art
  // and layers go stale.
  bool Close(Document* document);

  Document* Current() const { return current_; }
  bool Activate(Document* document);
  size_t Count() const { return documents_.size(); }
  Document* At(size_t index) const { return index < documents_.size() ? documents_[index].get() : nullptr; }
  bool Contains(const Document* document) const;

  // Handles. The Live functions answer null for a handle of something
  // disposed, deleted, in a closed document, or never handed out.
  ModelHandles& Handles() { return handles_; }
  AIArtHandle HandleOf(Art* art) { return handles_.art.HandleOf(art); }
  AILayerHandle HandleOf(Layer* layer) { return handles_.layers.HandleOf(layer); }
  Art* LiveArt(AIArtHandle handle) const {
    Art* art = handles_.art.Resolve(handle);
    return art != nullptr && art->alive && art->document->open ? art : nullptr;
  }
  Layer* LiveLayer(AILayerHandle handle) const;

  // The kind of the running undo context, for every document.
  UndoContext& Undo() { return undo_; }
  // Ends the running transaction of every open document.
  void CommitTransactions();

 private:
  ModelHandles handles_;
  UndoContext undo_;
  std::vector<std::unique_ptr<Document>> documents_;
  std::vector<std::unique_ptr<Document>> closed_;  // kept so stale handles never dangle
  Document* current_ = nullptr;
  int untitledCount_ = 0;
};

}  // namespace hostapp
