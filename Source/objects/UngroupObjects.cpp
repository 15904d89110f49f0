// "ungroupObjects": dissolves the tagged groups that are not clipped into
// their children and can number what was released with a series tag.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Containers.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"

namespace {

// A found group inside a group released before it went with that group;
// copies made from an inner group go when an outer one is released.
bool StillValid(AIArtHandle art) { return sAIArt->ValidArt(art, false); }

}  // namespace

std::string TeskUtilsPlugin::UngroupObjects(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string seriesTag = ReadStrictString(request, "seriesTag").value_or("");
  const int32_t seriesStart = ReadStrictInt(request, "seriesStart").value_or(1);
  json reply = NewReply("ungroupObjects", request);
  reply["tagSearch"] = tagSearch;

  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }

  ArtList released;
  ArtSet seen;
  for (AIArtHandle art : found) {
    if (!StillValid(art) || !IsPlainGroup(art)) continue;
    ArtList copies;
    if (!ReleaseContainer(art, copies)) continue;
    for (AIArtHandle copy : copies) {
      if (seen.insert(copy).second) released.push_back(copy);
    }
  }

  ArtList live;
  for (AIArtHandle art : released) {
    if (StillValid(art)) live.push_back(art);
  }
  if (!seriesTag.empty() && !live.empty()) TagArtSeries(live, seriesTag, seriesStart);
  return DumpReply(reply);
}
