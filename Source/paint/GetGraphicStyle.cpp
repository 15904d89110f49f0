// "getGraphicStyle": the style JSON of a layer's group art, of a named
// style, or of the first art a tag search finds. Changes nothing.
#include "common/Layers.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/GStyle.h"
#include "paint/NamedStyles.h"
#include "paint/StyleHandles.h"
#include "sdk/UnicodeString.h"
#include "tags/TagSearch.h"

std::string TeskUtilsPlugin::GetGraphicStyle(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string layerName = ReadStrictString(request, "layerName").value_or("");
  const std::string styleName = ReadStrictString(request, "styleName").value_or("");
  const ai_int32 layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  json reply = NewReply("getGraphicStyle", request);
  reply["tagSearch"] = tagSearch;
  const ArtList found = FindArtByTagSearch(tagSearch);

  AIArtStyleHandle style = nullptr;
  bool haveStyle = false;
  if (layerNumber >= 1 || !layerName.empty()) {
    AIArtHandle group = GetLayerGroup(FindLayer(layerNumber, layerName));
    if (group == nullptr) {
      reply["error"] = "Layer not found or empty";
      return DumpReply(reply);
    }
    haveStyle = sAIArtStyle->GetArtStyle(group, &style) == kNoErr;
  } else if (!styleName.empty()) {
    if (!NamedArtStyleExists(styleName) ||
        sAIArtStyle->GetArtStyleByName(&style, ai::UnicodeString(styleName).Ref(), false) != kNoErr) {
      reply["error"] = "Named style not found";
      return DumpReply(reply);
    }
    haveStyle = true;
  } else {
    if (found.empty()) {
      reply["error"] = "No artwork found";
      return DumpReply(reply);
    }
    haveStyle = sAIArtStyle->GetArtStyle(found.front(), &style) == kNoErr;
  }

  // A style that can't be read answers neither a style nor an error.
  OwnedStyleParser parser;
  if (haveStyle && parser && parser.Parse(style)) reply["graphicStyle"] = GStyle(parser.get()).ToJson();
  return DumpReply(reply);
}
