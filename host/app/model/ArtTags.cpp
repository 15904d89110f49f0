/*
 * Looks up, sets and removes an art's tags by name. Short lists are scanned; longer ones use a
 * hash index that is built lazily inside the lookup and extended by the tags appended since the
 * last one. Edits record the art with its document first, and removal has to repair or drop the
 * index because it stores positions.
 */
#include "model/ArtTags.h"

#include "model/Document.h"

namespace hostapp {
namespace {

constexpr size_t kIndexFrom = 16;  // shorter lists are searched in place

TagIndex& CaughtUp(const Art& art) {
  if (art.tagIndex == nullptr) art.tagIndex = std::make_unique<TagIndex>();
  TagIndex& index = *art.tagIndex;
  // A list shorter than the indexed part means tags were removed without the index knowing, so it
  // starts again from nothing.
  if (index.indexed > art.tags.size()) {
    index.positions.clear();
    index.indexed = 0;
  }
  for (; index.indexed < art.tags.size(); ++index.indexed) {
    // try_emplace keeps the first position of a repeated name, the same answer the scan gives.
    index.positions.try_emplace(std::string(art.tags[index.indexed].name), index.indexed);
  }
  return index;
}

// Tags are the art's content: recorded for undo before they change.
void BeforeTagChange(Art& art) {
  if (art.document != nullptr) art.document->Edit(art);
}

}  // namespace

size_t FindArtTag(const Art& art, std::string_view name) {
  if (art.tags.size() < kIndexFrom) {
    for (size_t i = 0; i < art.tags.size(); ++i) {
      if (art.tags[i].name == name) return i;
    }
    return std::string::npos;
  }
  TagIndex& index = CaughtUp(art);
  auto it = index.positions.find(std::string(name));
  return it != index.positions.end() && art.tags[it->second].name == name ? it->second : std::string::npos;
}

void SetArtTag(Art& art, std::string_view name, std::string_view type, std::string_view value) {
  BeforeTagChange(art);
  const size_t at = FindArtTag(art, name);
  if (at != std::string::npos) {
    art.tags[at].type.assign(type);
    art.tags[at].value.assign(value);
    return;
  }
  art.tags.push_back(ArtTag{name, type, value});
}

void RemoveArtTagAt(Art& art, size_t position) {
  BeforeTagChange(art);
  if (art.tagIndex != nullptr) {
    TagIndex& index = *art.tagIndex;
    if (position + 1 == art.tags.size() && index.indexed == art.tags.size()) {
      index.positions.erase(std::string(art.tags[position].name));
      --index.indexed;
    } else {
      // Tags behind the removed one move down, which makes their stored positions wrong; the next
      // indexed lookup rebuilds them.
      index.positions.clear();
      index.indexed = 0;
    }
  }
  art.tags.erase(art.tags.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace hostapp
