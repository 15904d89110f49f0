#pragma once
// One art object of a document: its place in the tree, attributes, name,
// identity, tags, dictionary and the data of its kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ArtData.h"
#include "model/Dictionary.h"
#include "model/Uuid.h"
#include "suites/ArtTypes.h"

namespace hostapp {

struct Document;
struct Layer;

// The user attributes the model keeps; other bits are not stored.
constexpr int32_t kStoredArtAttributes = kArtSelected | kArtLocked | kArtHidden | kArtIsClipMask | kArtIsTextWrap;

struct ArtTag {
  std::string name;
  std::string type;
  std::string value;
  bool operator==(const ArtTag&) const = default;
};

struct TextWrap {
  double offset = 0;
  bool inside = false;
};

struct Art {
  AIArtType type = kUnknownArt;
  Document* document = nullptr;  // null for detached copies held in dictionaries
  Art* parent = nullptr;         // the document's root above top-level layer groups
  std::vector<std::unique_ptr<Art>> children;  // front to back
  size_t indexInParent = 0;

  int32_t attributes = 0;
  std::string name;  // empty: the host's default name
  std::string note;
  TextWrap textWrap;
  std::optional<Uuid> uuid;
  std::vector<ArtTag> tags;  // in the order they were first set
  std::unique_ptr<Dictionary> dictionary;
  Layer* layer = nullptr;  // set on layer groups only
  ArtData data;

  uint64_t serial = 0;  // creation number within the document
  bool alive = true;    // false once disposed, with everything inside it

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

// The data a new art of the type starts with.
ArtData DefaultArtData(AIArtType type);

}  // namespace hostapp
