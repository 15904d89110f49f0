#include "objects/ApplyStyle.h"

#include "paint/ArtStyleParsing.h"
#include "paint/StrokeWriting.h"
#include "text/TextFeatures.h"

bool ApplyGStyleToArt(const GStyle& style, AIArtHandle art, bool replacePaintFields, bool replaceEffects) {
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
  GStyle written;
  request.AddToParser(handle, replacePaintFields, replaceEffects, &written);
  if (!SetArtStyleFromParser(handle, art)) return false;
  if (parser.Dispose() != kNoErr) return false;
  return ApplyStrokeAlignment(written, art);
}
