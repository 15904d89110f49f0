// "releaseClipGroup" and "releaseCompoundPath": the found containers of a
// kind give up their children, which may be numbered as a series.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Containers.h"
#include "objects/ResultTags.h"
#include "tags/TagSearch.h"

namespace {

// The type check comes first, so the clipped state is asked of groups alone.
bool IsClipGroup(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  AIBoolean clipped = false;
  return sAIArt->GetArtType(art, &type) == kNoErr && type == kGroupArt &&
         sAIGroup->GetGroupClipped(art, &clipped) == kNoErr && clipped;
}

bool IsCompoundPath(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  return sAIArt->GetArtType(art, &type) == kNoErr && type == kCompoundPathArt;
}

// Both commands share this body and differ only in the command name and in isKind, which decides
// what found art is released.
std::string ReleaseFound(const std::string& command, const std::string& payload, bool (*isKind)(AIArtHandle)) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const ResultTags series = ReadResultTags(request, false);
  json reply = NewReply(command, request);
  reply["tagSearch"] = tagSearch;

  // An empty search is not run and counts as finding nothing.
  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  ArtList released;
  for (AIArtHandle art : found) {
    ArtList copies;
    // Found art of another kind, and containers that fail to release, are passed over and add
    // nothing to the series.
    if (isKind(art) && ReleaseContainer(art, copies)) released.insert(released.end(), copies.begin(), copies.end());
  }
  // Copies of a container released before its outer one went with it.
  std::erase_if(released, [](AIArtHandle art) { return !sAIArt->ValidArt(art, false); });
  // Numbering waits until stale handles are out, so the series goes over surviving children alone;
  // with an empty series tag or no survivors it does nothing.
  NumberResultSeries(released, series);
  return DumpReply(reply);
}

}  // namespace

std::string TeskUtilsPlugin::ReleaseClipGroup(std::string payload) {
  return ReleaseFound("releaseClipGroup", payload, IsClipGroup);
}

std::string TeskUtilsPlugin::ReleaseCompoundPath(std::string payload) {
  return ReleaseFound("releaseCompoundPath", payload, IsCompoundPath);
}
