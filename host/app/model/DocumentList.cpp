/*
 * Keeps the current document a member of the open list, or null when that list is empty. Documents
 * enter through Add, which New also uses, and leave through Close. Lookups compare addresses only,
 * so a pointer not in the list is refused without being read.
 */
#include "model/DocumentList.h"

#include <algorithm>

namespace hostapp {

Document& DocumentList::New(const std::string& name, double width, double height) {
  auto document = std::make_unique<Document>();
  // The counter rises only for an empty name and does not fall on a close: after Untitled-1 is
  // closed, the next is Untitled-2.
  document->name = name.empty() ? "Untitled-" + std::to_string(++untitledCount_) : name;
  document->width = width;
  document->height = height;
  AddStarterContent(*document);
  return Add(std::move(document));
}

Document& DocumentList::Add(std::unique_ptr<Document> document) {
  document->Attach(handles_, undo_);
  document->open = true;
  documents_.push_back(std::move(document));
  current_ = documents_.back().get();
  return *current_;
}

void DocumentList::CommitTransactions() {
  for (auto& document : documents_) document->History().Commit();
}

bool DocumentList::Close(Document* document) {
  auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; });
  if (it == documents_.end()) return false;
  const bool wasCurrent = current_ == document;
  document->open = false;
  document->FreeArt();
  // Ownership moves out first, since erasing the entry would otherwise destroy the document.
  closed_.push_back(std::move(*it));
  documents_.erase(it);
  // With A, B and C open and A current, closing A makes C current.
  if (wasCurrent) current_ = documents_.empty() ? nullptr : documents_.back().get();
  return true;
}

bool DocumentList::Activate(Document* document) {
  if (!Contains(document)) return false;
  current_ = document;
  return true;
}

bool DocumentList::Contains(const Document* document) const {
  return std::any_of(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; });
}

Layer* DocumentList::LiveLayer(AILayerHandle handle) const {
  Layer* layer = handles_.layers.Resolve(handle);
  return layer != nullptr && layer->alive && layer->group != nullptr && layer->group->document->open ? layer : nullptr;
}

}  // namespace hostapp
