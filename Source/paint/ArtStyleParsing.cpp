/*
 * Moves styles between art and a style parser. Reading goes from the art to its style handle and
 * into the parser; writing builds a new style from the parser and sets that on the art. The caller
 * owns the parser in both directions, while the merge uses one of its own.
 */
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
  // Each slot needs the mark, because an ordinary number, zero included, would stand for a value
  // to set.
  for (AIReal& value : data.values) value = DBL_MAX;
  return data;
}

bool TextRangeOfTextFrame(AIArtHandle art, ATE::ITextRange& range) {
  ai_int16 type = 0;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kTextFrameArt) return false;
  ATETextFrameRef frameRef = nullptr;
  if (sAITextFrame->GetATETextFrame(art, &frameRef) != kNoErr || frameRef == nullptr) return false;
  try {
    range = ATE::ITextFrame(frameRef).GetTextRange(true);
    return true;
  } catch (...) {
    return false;
  }
}

bool ParseArtStyle(AIArtHandle art, OwnedStyleParser& parser) {
  if (art == nullptr || !ParseArtStyleOf(art, parser)) {
    parser.Dispose();
    return false;
  }
  // The parser ends up holding a style that was itself built from a parser, not the one first read
  // from the art.
  AIArtStyleHandle rebuilt = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser.get(), &rebuilt) != kNoErr ||
      sAIArtStyleParser->ParseStyle(parser.get(), rebuilt) != kNoErr) {
    parser.Dispose();
    return false;
  }
  return true;
}

// The order matters: the second style is merged on top of the first. Use `merged` only after true,
// since it may already be set when disposing of the parser fails.
bool MergeArtStyles(AIArtStyleHandle first, AIArtStyleHandle second, AIArtStyleHandle& merged) {
  OwnedStyleParser parser;
  if (!parser || sAIArtStyleParser->ParseStyle(parser.get(), first) != kNoErr ||
      sAIArtStyleParser->MergeStyleIntoParser(parser.get(), second) != kNoErr ||
      sAIArtStyleParser->CreateNewStyle(parser.get(), &merged) != kNoErr) {
    return false;
  }
  return parser.Dispose() == kNoErr;
}
