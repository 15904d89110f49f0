// "checkTextOverset" and "outlineText".
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"
#include "text/StoryRanges.h"

std::string TeskUtilsPlugin::CheckTextOverset(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("checkTextOverset", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  reply["tagSearch"] = tagSearch;
  // Without a tag search the check covers what GetAllArt returns instead of a tagged selection.
  const ArtList art = tagSearch.empty() ? GetAllArt(false) : FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  bool anyOverset = false;
  for (AIArtHandle item : art) {
    bool overset = false;
    // Art whose state can't be read counts as not overset, and one overset item settles the
    // answer, so the loop stops there.
    if (IsArtTextOverset(item, overset) && overset) {
      anyOverset = true;
      break;
    }
  }
  reply["oversetText"] = anyOverset;
  return DumpReply(reply);
}

// Unlike the overset check, an empty tag search is handed on as it is, with no switch to all art.
// Numbering of the series starts at 1 unless the request gives another start.
std::string TeskUtilsPlugin::OutlineText(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("outlineText", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  reply["tagSearch"] = tagSearch;
  const std::string seriesTag = ReadStrictString(request, "seriesTag").value_or("");
  const int32_t seriesStart = ReadStrictInt(request, "seriesStart").value_or(1);
  ArtList outlines;
  std::string error;
  if (!OutlineTextOfTaggedArt(tagSearch, outlines, error)) {
    reply["error"] = error;
    return DumpReply(reply);
  }
  // Tagging is optional and needs both a tag and at least one outline; without them the reply is
  // still a success.
  if (!seriesTag.empty() && !outlines.empty()) TagArtSeries(outlines, seriesTag, seriesStart);
  return DumpReply(reply);
}
