/*
 * Gives art a new look by editing its present style in a parser, not by building one from nothing.
 * For a text frame the paint first goes to the characters, and only the remainder is written to
 * the frame's own style. The other functions here are the steps this needs, or that other style
 * commands need: reaching a frame's text, loading a style into a parser and merging two styles.
 */
#include "paint/ApplyStyle.h"

#include "paint/ArtStyleParsing.h"
#include "paint/StrokeWriting.h"
#include "text/TextFeatures.h"

bool TextRangeOfTextFrame(AIArtHandle art, ATE::ITextRange& range) {
  ai_int16 type = 0;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kTextFrameArt) return false;
  ATETextFrameRef frameRef = nullptr;
  if (sAITextFrame->GetATETextFrame(art, &frameRef) != kNoErr || frameRef == nullptr) return false;
  // The text engine's wrappers report failure by throwing; callers only see false.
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
  AIArtStyleHandle rebuilt = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser.get(), &rebuilt) != kNoErr ||
      sAIArtStyleParser->ParseStyle(parser.get(), rebuilt) != kNoErr) {
    parser.Dispose();
    return false;
  }
  return true;
}

bool MergeArtStyles(AIArtStyleHandle first, AIArtStyleHandle second, AIArtStyleHandle& merged) {
  OwnedStyleParser parser;
  if (!parser || sAIArtStyleParser->ParseStyle(parser.get(), first) != kNoErr ||
      sAIArtStyleParser->MergeStyleIntoParser(parser.get(), second) != kNoErr ||
      sAIArtStyleParser->CreateNewStyle(parser.get(), &merged) != kNoErr) {
    return false;
  }
  return parser.Dispose() == kNoErr;
}

// Each step relies on the one before: the request is normalised against the parsed style, so
// parsing comes first, and alignment works on the art, so the new style must be set by then.
bool ApplyGStyleToArt(const GStyle& style, AIArtHandle art, bool replacePaintFields, bool replaceEffects) {
  // Points at the caller's request unless a text frame needs a reduced copy, which keeps the
  // caller's style untouched.
  const GStyle* source = &style;
  GStyle frameStyle;
  ATE::ITextRange text;
  if (TextRangeOfTextFrame(art, text)) {
    // A frame's fills and strokes belong to its characters, not its own
    // style. The raw items go too, or normalisation would bring them back.
    frameStyle = style;
    const TextFeatures features(frameStyle);
    if (features.HasAny()) ApplyTextFeatures(features, text);
    frameStyle.paintFields.clear();
    frameStyle.paintFieldsJson.clear();
    frameStyle.paintFieldsRead.clear();
    source = &frameStyle;
  }
  OwnedStyleParser parser;
  if (!ParseArtStyle(art, parser)) return false;
  AIStyleParser handle = parser.get();
  const GStyle request = source->Normalized(handle);
  // Filled by AddToParser and handed on to the alignment step.
  GStyle written;
  request.AddToParser(handle, replacePaintFields, replaceEffects, &written);
  if (!SetArtStyleFromParser(handle, art)) return false;
  if (parser.Dispose() != kNoErr) return false;
  return ApplyStrokeAlignment(written, art);
}
