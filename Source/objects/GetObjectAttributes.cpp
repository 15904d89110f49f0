// "getObjectAttributes": the object and paint attributes of the first found
// art or of a layer's group art, as JSON.
#include "common/Layers.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ObjectAttributes.h"
#include "objects/PaintAttributesOfArt.h"
#include "tags/TagSearch.h"

std::string TeskUtilsPlugin::GetObjectAttributes(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const ai_int32 layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  const std::string layerName = ReadStrictString(request, "layerName").value_or("");
  json reply = NewReply("getObjectAttributes", request);
  reply["tagSearch"] = tagSearch;

  AIArtHandle art = nullptr;
  // A layer number from 1 up or any layer name selects the layer branch, and tagSearch is then
  // only echoed in the reply. The default of -1 with no name leads to the search.
  if (layerNumber < 1 && layerName.empty()) {
    const ArtList found = FindArtByTagSearch(tagSearch);
    if (found.empty()) {
      reply["error"] = "No artwork found";
      return DumpReply(reply);
    }
    // Further matches are ignored.
    art = found.front();
  } else {
    art = GetLayerGroup(FindLayer(layerNumber, layerName));
    // One error covers both a layer that isn't found and one without a group.
    if (art == nullptr) {
      reply["error"] = "Layer not found or empty";
      return DumpReply(reply);
    }
  }
  json attributes = ObjectAttributesToJson(ReadObjectAttributes(art));
  // Paint attributes are merged over the object attributes: under a shared key the paint value
  // wins, and a null there would remove the key.
  attributes.merge_patch(PaintAttributesToJson(PaintAttributesOfArt(art)));
  reply["objectAttributes"] = attributes;
  return DumpReply(reply);
}
