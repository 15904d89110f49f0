// "rasterize": the tagged art becomes one raster image carrying its tags.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Rasterize.h"
#include "objects/ResultTags.h"
#include "tags/TagSearch.h"

// Missing art is reported ahead of unreadable options, since optionsOk is checked only after the
// search has found something.
std::string TeskUtilsPlugin::Rasterize(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const ResultTags series = ReadResultTags(request, false);
  bool optionsOk = false;
  const RasterOptions options = ReadRasterOptions(request, optionsOk);
  json reply = NewReply("rasterize", request);
  reply["tagSearch"] = tagSearch;

  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "Tagged art not found";
    return DumpReply(reply);
  }
  // The result inherits these tags, so they are read while the found art still stands; the
  // originals are disposed at the end.
  const TagSet tags = ReadTagsOfArtList(found);
  if (!optionsOk) {
    reply["error"] = "Can't read rasterizing options";
    return DumpReply(reply);
  }
  // Worked out now: the clip shape's unite may use some of the art up.
  const ArtList replaced = OrderByDocumentStacking(KeepTopmostArt(found), false);
  AIArtHandle result = RasterizeArtList(options, found);
  if (result == nullptr) {
    reply["error"] = "Can't rasterize artwork";
    return DumpReply(reply);
  }
  AddResultTags(result, ResultTags{tags, series.seriesTag, series.seriesStart});
  // The originals go only once the raster exists, so the failures above return before reaching
  // this loop. ValidArt passes over art that the unite has used up already.
  for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
    if (sAIArt->ValidArt(*it, true)) sAIArt->DisposeArt(*it);
  }
  return DumpReply(reply);
}
