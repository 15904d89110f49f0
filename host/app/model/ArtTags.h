#pragma once
// Finding an art's tags by name. Short lists are searched in place; longer
// ones through a name index kept beside the list, so that an art with many
// tags costs the same per tag as an art with few. Appending to the list
// directly is fine (the index catches up); other direct edits of names
// must go through these functions.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/Art.h"

namespace hostapp {

struct TagIndex {
  std::unordered_map<std::string, size_t> positions;
  size_t indexed = 0;  // tags [0, indexed) are in `positions`
};

// The position of the tag named `name`, or npos.
size_t FindArtTag(const Art& art, std::string_view name);
// Sets the tag (a new name goes last; a present one keeps its place).
// Both edits record the art for undo first.
void SetArtTag(Art& art, std::string_view name, std::string_view type, std::string_view value);
// Removes the tag at `position`; the later ones move down.
void RemoveArtTagAt(Art& art, size_t position);

}  // namespace hostapp
