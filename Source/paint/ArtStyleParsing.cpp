#include "paint/ArtStyleParsing.h"

#include <cfloat>

bool ParseArtStyleOf(AIArtHandle art, const OwnedStyleParser& parser) {
  AIArtStyleHandle style = nullptr;
  if (!parser || sAIArtStyle->GetArtStyle(art, &style) != kNoErr || style == nullptr) return false;
  return parser.Parse(style);
}

bool SetArtStyleFromParser(AIStyleParser parser, AIArtHandle art) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser, &style) != kNoErr) return false;
  return sAIArtStyle->SetArtStyle(art, style) == kNoErr;
}

AIArtStylePaintData UnchangedPaintData() {
  AIArtStylePaintData data;
  for (AIReal& value : data.values) value = DBL_MAX;
  return data;
}
