/*
 * Helpers behind the tag commands: a strict reader for string lists, the choice of target art by
 * intersecting a base list with a tag search, and a two-step write of the selected bit.
 */
#include "tags/TagPayload.h"

#include <algorithm>
#include <iterator>

#include "core/CommandFailure.h"
#include "core/Suites.h"
#include "tags/TagSearchEvaluation.h"

std::optional<TagList> ReadStrictStringList(const json& request, const std::string& key) {
  const std::optional<json> array = ReadStrictArray(request, key);
  if (!array) return std::nullopt;
  TagList texts;
  texts.reserve(array->size());
  for (const json& element : *array) {
    if (!element.is_string()) throw PayloadError("\"" + key + "\" must be an array of strings");
    texts.push_back(element.get<std::string>());
  }
  return texts;
}

ArtSet TagCommandTargets(const std::string& tagSearch, bool selected, bool applyToContents) {
  const ArtList base = selected ? GetSelectedArt() : GetAllArt(false);
  ArtSet targets(base.begin(), base.end());
  if (!tagSearch.empty()) {
    const ArtList foundList = FindArtByTagSearch(tagSearch);
    const ArtSet found(foundList.begin(), foundList.end());
    ArtSet both;
    // Both ranges must be sorted by the comparator passed here, so the set's own order is used.
    std::set_intersection(targets.begin(), targets.end(), found.begin(), found.end(),
                          std::inserter(both, both.end()), targets.key_comp());
    targets = std::move(both);
  }
  // Contents are added after the intersection, so art inside a match need not match the search
  // itself.
  if (applyToContents) targets = ContentsOfArtList(ArtList(targets.begin(), targets.end()));
  return targets;
}

void ToggleSelection(AIArtHandle art, bool endSelected) {
  // Writing the opposite value first makes the second write a real change even when the art
  // already had the wanted state.
  sAIArt->SetArtUserAttr(art, kArtSelected, endSelected ? 0 : kArtSelected);
  sAIArt->SetArtUserAttr(art, kArtSelected, endSelected ? kArtSelected : 0);
}
