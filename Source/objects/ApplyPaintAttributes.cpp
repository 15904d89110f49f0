// Paint attributes read from a request and written into an art's style.
#include "core/PayloadReaders.h"
#include "objects/ApplyStyle.h"
#include "objects/PaintAttributes.h"
#include "paint/ArtStyleParsing.h"
#include "text/StoryRanges.h"
#include "text/TextFeatures.h"

namespace {

// The position in this table is the strokeAlign code: 0 for "Center", 1 for "Inside", 2 for
// "Outside".
constexpr const char* kAlignments[] = {"Center", "Inside", "Outside"};

// Sets overprint on the characters of a text frame through its story range; art of other types is
// left alone.
void OverprintText(const PaintAttributes& attributes, AIArtHandle art) {
  if (!attributes.overprintFill && !attributes.overprintStroke) return;
  ai_int16 type = 0;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kTextFrameArt) return;
  try {
    ATE::ITextRange range;
    uint32_t story = 0;
    if (!GetArtStoryRange(art, range, story)) return;
    TextFeatures features;
    features.overprintFill = attributes.overprintFill;
    features.overprintStroke = attributes.overprintStroke;
    ApplyTextFeatures(features, range);
  } catch (const std::exception&) {
    // The text engine refused: the frame's own style still has them.
  }
}

}  // namespace

PaintAttributes ReadPaintAttributesJson(const json& object) {
  PaintAttributes attributes;
  attributes.overprintFill = ReadStrictBool(object, "overprintFill");
  attributes.overprintStroke = ReadStrictBool(object, "overprintStroke");
  attributes.evenOdd = ReadStrictBool(object, "evenOdd");
  std::string align;
  if (ReadField(object, "strokeAlign", &align)) {
    // The words match exactly, and an unknown one leaves strokeAlign unset. The limit of 3 has to
    // follow the size of kAlignments.
    for (int32_t code = 0; code < 3; ++code) {
      if (align == kAlignments[code]) attributes.strokeAlign = code;
    }
  }
  return attributes;
}

bool ApplyPaintAttributes(const PaintAttributes& attributes, AIArtHandle art) {
  // Returning here spares art with no attribute set a parse and a rewrite of its style.
  if (!attributes.overprintFill && !attributes.overprintStroke && !attributes.evenOdd && !attributes.strokeAlign) {
    return true;
  }
  OverprintText(attributes, art);
  OwnedStyleParser parser;
  if (!ParseArtStyleOf(art, parser)) return false;
  const ai_int32 count = sAIArtStyleParser->CountPaintFields(parser.get());
  for (ai_int32 i = 0; i < count; ++i) {
    AIParserPaintField field = nullptr;
    // A field the host won't hand over is skipped, and the loop goes on with the others.
    if (sAIArtStyleParser->GetNthPaintField(parser.get(), i, &field) != kNoErr) continue;
    AIArtStylePaintData paintData = UnchangedPaintData();
    if (sAIArtStyleParser->IsFill(field) && attributes.overprintFill) {
      AIFillStyle fill;
      // The fill is read first and written back whole, so that its other settings survive a change
      // of overprint.
      if (sAIArtStyleParser->GetFill(field, &fill, &paintData) == kNoErr) {
        fill.overprint = *attributes.overprintFill;
        sAIArtStyleParser->SetFill(field, &fill, &paintData);
      }
    } else if (sAIArtStyleParser->IsStroke(field) && attributes.overprintStroke) {
      AIStrokeStyle stroke;
      if (sAIArtStyleParser->GetStroke(field, &stroke, &paintData) == kNoErr) {
        stroke.overprint = *attributes.overprintStroke;
        sAIArtStyleParser->SetStroke(field, &stroke, &paintData);
      }
    }
    // Outside the branches because it applies to fills and strokes alike, with or without an
    // overprint value.
    if (attributes.evenOdd) sAIArtStyleParser->SetEvenOdd(field, *attributes.evenOdd);
  }
  // The field changes so far live in the parser; the art's style gets them only here.
  if (!SetArtStyleFromParser(parser.get(), art)) return false;
  return parser.Dispose() == kNoErr;
}
