/*
 * Moves a style between an art and a caller's parser: one function parses the art's current style,
 * the other builds a style from the parser and sets it on the art.
 */
#include "paint/StyleParser.h"

bool ParseArtStyle(AIArtHandle art, const StyleParser& parser) {
  AIArtStyleHandle style = nullptr;
  if (!parser || sAIArtStyle->GetArtStyle(art, &style) != kNoErr) return false;
  if (sAIArtStyleParser->ParseStyle(parser.Get(), style) != kNoErr) return false;
  return sAIArtStyleParser->IsStyleParseable(parser.Get()) != 0;
}

bool SetArtStyleFromParser(AIArtHandle art, const StyleParser& parser) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser.Get(), &style) != kNoErr) return false;
  return sAIArtStyle->SetArtStyle(art, style) == kNoErr;
}
