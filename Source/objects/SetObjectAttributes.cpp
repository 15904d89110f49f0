// "setObjectAttributes": object and paint attributes written to every art a
// tag search finds.
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ObjectAttributes.h"
#include "objects/PaintAttributes.h"
#include "tags/TagSearch.h"

std::string TeskUtilsPlugin::SetObjectAttributes(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  json reply = NewReply("setObjectAttributes", request);
  reply["tagSearch"] = tagSearch;
  // Both records first: a key of the wrong type changes no art.
  const ObjectAttributes attributes = ReadObjectAttributesJson(request);
  const PaintAttributes paint = ReadPaintAttributesJson(request);
  ArtList art;
  if (!tagSearch.empty()) art = FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  for (AIArtHandle item : art) {
    WriteObjectAttributes(attributes, item);
    ApplyPaintAttributes(paint, item);
  }
  return DumpReply(reply);
}
