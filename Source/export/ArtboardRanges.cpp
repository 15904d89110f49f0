/*
 * Resolves a range text against the current document's artboards, either to indices with names or
 * to the top-level art that overlaps them. Both functions begin a RangeWalk, then look each
 * visited index up in an ArtboardList and skip those without valid properties.
 */
#include "export/ArtboardRanges.h"

#include <functional>

#include "core/Suites.h"
#include "export/ArtboardRangeWalk.h"
#include "objects/ArtboardLookup.h"
#include "sdk/ArtboardList.h"
#include "sdk/UnicodeString.h"

bool ParseArtboardRange(const std::string& range, std::vector<int32_t>& indices, std::vector<std::string>& names) {
  RangeWalk walk;
  if (!walk.Begin(range)) return false;
  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  const bool walked = walk.ForEach([&](ai_int32 index) {
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    std::string name;
    // Returning from the visitor skips this index only. Both vectors grow together, so position n
    // in one belongs to position n in the other.
    if (!properties.IsValid() || ArtboardNameOf(properties, name) != kNoErr) return;
    indices.push_back(index);
    names.push_back(name);
  });
  // Results are appended and this test sees the whole vector, so callers should pass in empty
  // vectors.
  return walked && !indices.empty();
}

ArtList ArtInArtboardRange(const std::string& range) {
  const ArtSet topLevel = GetTopLevelArt();
  if (topLevel.empty()) return {};
  RangeWalk walk;
  if (!walk.Begin(range)) return {};
  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return {};
  ArtSet found;
  walk.ForEach([&](ai_int32 index) {
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    AIRealRect board{};
    if (!properties.IsValid() || properties.GetPosition(board) != kNoErr) return;
    for (AIArtHandle art : topLevel) {
      AIRealRect bounds{};
      if (sAIArt->GetArtTransformBounds(art, nullptr, 0, &bounds) != kNoErr) continue;
      if (sAIRealMath->AIRealRectOverlap(&bounds, &board)) found.insert(art);
    }
  });
  return ArtList(found.begin(), found.end());
}

int32_t DocumentArtboardCount() {
  const ai::ArtboardList artboards;
  ai_int32 count = 0;
  if (!artboards.IsValid() || artboards.GetCount(count) != kNoErr) return 0;
  return count;
}
