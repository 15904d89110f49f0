#include "paint/ApplyStyle.h"

#include "paint/ArtStyleParsing.h"
#include "paint/StrokeWriting.h"

namespace {

bool IsTextFrame(AIArtHandle art) {
  ai_int16 type = 0;
  return sAIArt->GetArtType(art, &type) == kNoErr && type == kTextFrameArt;
}

}  // namespace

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

bool ApplyGStyleToArt(const GStyle& style, AIArtHandle art, bool replacePaintFields, bool replaceEffects) {
  GStyle request = style;
  if (IsTextFrame(art)) {
    // A frame's fills and strokes belong to its text, not its own style.
    // The raw items go too, or normalisation would bring them back.
    request.paintFields.clear();
    request.paintFieldsJson.clear();
  }
  OwnedStyleParser parser;
  if (!ParseArtStyle(art, parser)) return false;
  AIStyleParser handle = parser.get();
  request.Normalize(handle);
  GStyle written;
  request.AddToParser(handle, replacePaintFields, replaceEffects, &written);
  if (!SetArtStyleFromParser(handle, art)) return false;
  if (parser.Dispose() != kNoErr) return false;
  return ApplyStrokeAlignment(written, art);
}
