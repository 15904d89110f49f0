/*
 * Implements the art tree's links and the default data of each art type. A ChildList owns its
 * children through raw sibling pointers: Insert takes a child over from a unique_ptr and Release
 * hands it back as one, with first_, last_ and size_ kept in step by both.
 */
#include "model/Art.h"

#include "model/ArtTags.h"
#include "model/Document.h"

namespace hostapp {

ArtContent::ArtContent() = default;
ArtContent::~ArtContent() = default;
ArtContent::ArtContent(const ArtContent&) = default;
ArtContent::ArtContent(ArtContent&&) noexcept = default;
ArtContent& ArtContent::operator=(const ArtContent&) = default;
ArtContent& ArtContent::operator=(ArtContent&&) noexcept = default;

Art::Art() = default;
Art::~Art() {
  // Runs before any member is destroyed, so Unlist still sees the whole object.
  if (selectionSlot >= 0 && document != nullptr) document->Unlist(*this);
}

ChildList::~ChildList() {
  // Front to back, so a long list unwinds without deep recursion.
  while (first_ != nullptr) Release(*first_);
}

// Walks from the front, so the cost grows with the index; an index past the end gives a ChildRef
// of null.
ChildRef ChildList::operator[](size_t index) const {
  Art* at = first_;
  for (; index > 0 && at != nullptr; --index) at = at->nextSibling;
  return ChildRef(at);
}

// `before` must be a child of this list, or null to append. Putting X before B in A, B finds A as
// the prior sibling and links A, X, B.
Art& ChildList::Insert(std::unique_ptr<Art> child, Art* before) {
  Art* art = child.release();
  Art* after = before != nullptr ? before->priorSibling : last_;
  art->priorSibling = after;
  art->nextSibling = before;
  (after != nullptr ? after->nextSibling : first_) = art;
  (before != nullptr ? before->priorSibling : last_) = art;
  ++size_;
  return *art;
}

void ChildList::push_back(std::unique_ptr<Art> child) { Insert(std::move(child), nullptr); }

// The child must be in this list, as its neighbours or the list's ends are rewritten. A caller
// that ignores the result destroys the child, which is how the destructor empties the list.
std::unique_ptr<Art> ChildList::Release(Art& child) {
  (child.priorSibling != nullptr ? child.priorSibling->nextSibling : first_) = child.nextSibling;
  (child.nextSibling != nullptr ? child.nextSibling->priorSibling : last_) = child.priorSibling;
  child.priorSibling = nullptr;
  child.nextSibling = nullptr;
  --size_;
  return std::unique_ptr<Art>(&child);
}

ArtData DefaultArtData(AIArtType type) {
  switch (type) {
    case kGroupArt:
      return GroupData{};
    case kPathArt:
      return PathData{};
    case kPlacedArt:
      return PlacedData{};
    case kRasterArt:
      return RasterData{};
    case kTextFrameArt:
      return TextFrameData{};
    case kSymbolArt:
      return SymbolData{};
    case kPluginArt:
      return PluginData{};
    default:
      return std::monostate{};
  }
}

}  // namespace hostapp
