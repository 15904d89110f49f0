// "reduceToBasicAppearance": the art a tag search picks keeps only its
// basic appearance, paint included.
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/PaintServices.h"
#include "tags/TagSearch.h"

std::string TeskUtilsPlugin::ReduceToBasicAppearance(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  json reply = NewReply("reduceToBasicAppearance", request);
  reply["tagSearch"] = tagSearch;
  const ArtList art = FindArtByTagSearch(tagSearch);
  if (art.empty()) reply["error"] = "No artwork found";
  // Art whose appearance cannot be reduced keeps it, without a message.
  for (AIArtHandle item : art) ::ReduceToBasicAppearance(item, true);
  return DumpReply(reply);
}
