#pragma once
// The open documents, in the order they were opened, and the current one.
#include <memory>
#include <string>
#include <vector>

#include "model/Document.h"

namespace hostapp {

class DocumentList {
 public:
  // Opens a new empty document and makes it current.
  Document& New(const std::string& name = {}, double width = 612, double height = 792);
  // Takes a document built elsewhere (a file reader) and makes it current.
  Document& Add(std::unique_ptr<Document> document);
  // Closes a document; the one opened before it becomes current.
  bool Close(Document* document);

  Document* Current() const { return current_; }
  bool Activate(Document* document);
  size_t Count() const { return documents_.size(); }
  Document* At(size_t index) const { return index < documents_.size() ? documents_[index].get() : nullptr; }
  bool Contains(const Document* document) const;

 private:
  std::vector<std::unique_ptr<Document>> documents_;
  Document* current_ = nullptr;
  int untitledCount_ = 0;
};

}  // namespace hostapp
