/*
 * Picks the art for one export item from a single source, then drops nested art and sorts what is
 * left by stacking.
 */
#include "export/ExportArt.h"

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "export/ArtboardRanges.h"
#include "tags/TagSearch.h"

namespace {

// The second value says which attributes the match looks at, the third the state they must have.
constexpr AIMatchingArtSpec kFullySelectedSpec{kAnyArt, kArtFullySelected, kArtFullySelected};

}  // namespace

ArtList GetFullySelectedArt(bool includeLayerGroups) {
  MatchedArt matched;
  if (!matched.QueryDocument(kFullySelectedSpec)) return {};
  ArtList art;
  for (AIArtHandle handle : matched.Art()) {
    if (includeLayerGroups || !QueryIsLayerGroup(handle, true)) art.push_back(handle);
  }
  return art;
}

ArtList CollectExportArt(const nlohmann::json& item) {
  // All three keys are read before a source is chosen, so a wrongly typed one throws even when
  // another decides.
  const std::string range = ReadStrictString(item, "artboardRange").value_or("");
  const bool selected = ReadStrictBool(item, "exportSelected").value_or(false);
  const std::string search = ReadStrictString(item, "tagSearch").value_or("");
  ArtList art;
  if (!range.empty()) art = ArtInArtboardRange(range);
  else if (!search.empty()) art = FindArtByTagSearch(search);
  else if (selected) art = GetFullySelectedArt(false);
  else art = GetAllArt(false);
  return OrderByDocumentStacking(KeepTopmostArt(art), false);
}
