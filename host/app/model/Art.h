#pragma once
// One art object of a document: its place in the tree, attributes, name,
// identity, tags, dictionary and the data of its kind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "model/ArtData.h"
#include "model/ArtStyle.h"
#include "model/CompactText.h"
#include "model/Dictionary.h"
#include "model/Uuid.h"
#include "model/ValuePointers.h"
#include "suites/ArtTypes.h"

namespace hostapp {

struct Art;
struct Document;
struct Layer;
struct TagIndex;

// A child as the child list hands it out: used like the owning pointer the
// list keeps (child->name, *child, child.get()).
class ChildRef {
 public:
  ChildRef() = default;
  explicit ChildRef(Art* art) : art_(art) {}
  Art* get() const { return art_; }
  Art* operator->() const { return art_; }
  Art& operator*() const { return *art_; }
  operator Art*() const { return art_; }

 private:
  Art* art_ = nullptr;
  friend class ChildList;
};

// The children of a container, front to back: a linked list the container
// owns, so that inserting, moving and removing one child costs the same at
// any size. Indexing walks from the front.
class ChildList {
 public:
  class iterator {
   public:
    using value_type = ChildRef;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(Art* at) : at_(at) {}
    // A reference into the iterator, so `auto&` loops work as over owners.
    const ChildRef& operator*() const { return at_; }
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_.get() == other.at_.get(); }

   private:
    ChildRef at_;
  };

  ChildList() = default;
  ~ChildList();
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ChildRef front() const { return ChildRef(first_); }
  ChildRef back() const { return ChildRef(last_); }
  ChildRef operator[](size_t index) const;

  // Links `child` in front of `before` (at the back for null); the list
  // owns it from now on. The caller sets the child's parent.
  Art& Insert(std::unique_ptr<Art> child, Art* before);
  void push_back(std::unique_ptr<Art> child);
  // Unlinks `child`, handing ownership back.
  std::unique_ptr<Art> Release(Art& child);

 private:
  Art* first_ = nullptr;
  Art* last_ = nullptr;
  size_t size_ = 0;
};

// The user attributes the model keeps; other bits are not stored.
constexpr int32_t kStoredArtAttributes = kArtSelected | kArtLocked | kArtHidden | kArtIsClipMask | kArtIsTextWrap;

// Compact texts: a search reads the tags of every art.
struct ArtTag {
  CompactText name;
  CompactText type;
  CompactText value;
  bool operator==(const ArtTag&) const = default;
};

struct TextWrap {
  double offset = 0;
  bool inside = false;
};

// What an art holds besides its place in the tree and its identity: the
// part an undo record copies. It must stay copyable (copies are deep), so
// everything a command can change about one art belongs here.
struct ArtContent {
  // Out of line: the tag index is complete only there.
  ArtContent();
  ~ArtContent();
  ArtContent(const ArtContent&);
  ArtContent(ArtContent&&) noexcept;
  ArtContent& operator=(const ArtContent&);
  ArtContent& operator=(ArtContent&&) noexcept;

  // Seldom read while walking the document: first, away from the tree.
  std::string name;  // empty: the host's default name
  std::string note;
  TextWrap textWrap;
  mutable CachePointer<TagIndex> tagIndex;  // see ArtTags.h; rebuilt when missing
  DeepPointer<Dictionary> dictionary;
  ArtData data;
  StyleRef style = EmptyArtStyle();  // never null; a value shared between art

  // Read for every art a search or matching walk visits: last, on a cache
  // line of their own, so that with the tree links of Art they fill two.
  alignas(64) int32_t attributes = 0;
  std::optional<Uuid> uuid;
  std::vector<ArtTag> tags;  // in the order they were first set
};

struct Art final : ArtContent {
  Art();
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // Art come from a pool, in slabs, lowest free place first: art made one
  // after another lie one after another, so a walk in document order
  // streams through memory (see model/ArtPool.cpp).
  static void* operator new(size_t size);
  static void* operator new(size_t size, std::align_val_t alignment);
  static void operator delete(void* art) noexcept;
  static void operator delete(void* art, std::align_val_t alignment) noexcept;
  // How many art exist in the process: what a long run keeps.
  static size_t LiveCount();

  // Hot fields together, after the hot part of ArtContent.
  AIArtType type = kUnknownArt;
  bool alive = true;  // false once disposed, with everything inside it
  int32_t selectionSlot = -1;  // place in the document's selection list; -1: not listed
  Document* document = nullptr;  // null for detached copies held in dictionaries
  Art* parent = nullptr;         // the document's root above top-level layer groups
  ChildList children;            // front to back
  Art* nextSibling = nullptr;    // kept by the parent's child list
  Art* priorSibling = nullptr;
  Layer* layer = nullptr;  // set on layer groups only
  uintptr_t handleId = 0;  // the art's handle number once it has one

  uint64_t serial = 0;  // creation number within the document

  bool IsLayerGroup() const { return layer != nullptr; }
  bool Has(int32_t attribute) const { return (attributes & attribute) != 0; }
  template <typename Data>
  Data* As() {
    return std::get_if<Data>(&data);
  }
  template <typename Data>
  const Data* As() const {
    return std::get_if<Data>(&data);
  }
};

inline ChildList::iterator& ChildList::iterator::operator++() {
  at_.art_ = at_->nextSibling;
  return *this;
}

// The data a new art of the type starts with.
ArtData DefaultArtData(AIArtType type);

}  // namespace hostapp
