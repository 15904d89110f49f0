/*
 * Changes the paint of an art by editing a parsed form of its style: parse, simplify to the basic
 * appearance, change the paint fields, then set the result on the art. The painting functions
 * differ only in the fill record they hand to RewritePaintFields; ReduceToBasicAppearance takes
 * the same path but removes fields. The art is not given a new style before SetArtStyleFromParser,
 * so that call has to stay after all the edits.
 */
#include "paint/PaintServices.h"

#include <cfloat>
#include <exception>

#include "core/Suites.h"
#include "paint/HostColor.h"
#include "paint/ArtStyleParsing.h"

namespace {

// Reduces the art's style to its basic appearance and gives every fill the
// fill record and every stroke the stroke record. A stroke the host refuses
// keeps its old paint.
bool RewritePaintFields(AIArtHandle art, const AIFillStyle& fill, const AIStrokeStyle& stroke) {
  OwnedStyleParser parser;
  if (!ParseArtStyleOf(art, parser)) return false;
  if (sAIArtStyleParser->SimplifyAppearance(parser.get()) != kNoErr) return false;
  const AIArtStylePaintData paintData = UnchangedPaintData();
  const ai_int32 count = sAIArtStyleParser->CountPaintFields(parser.get());
  for (ai_int32 i = 0; i < count; ++i) {
    AIParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser.get(), i, &field) != kNoErr) return false;
    if (sAIArtStyleParser->IsFill(field)) {
      if (sAIArtStyleParser->SetFill(field, &fill, &paintData) != kNoErr) return false;
    } else {
      sAIArtStyleParser->SetStroke(field, &stroke, &paintData);
    }
  }
  if (!SetArtStyleFromParser(parser.get(), art)) return false;
  // Disposed of explicitly so that an error here counts in the answer.
  return parser.Dispose() == kNoErr;
}

// A stroke record in its default state: colour none, every member zero.
AIStrokeStyle NoStroke() {
  AIStrokeStyle stroke;
  stroke.width = 0;
  stroke.miterLimit = 0;
  return stroke;
}

AIFillStyle FillOf(const PFieldColor& color, bool overprint) {
  AIFillStyle fill;
  fill.color = ToAIColor(color);
  fill.overprint = overprint;
  return fill;
}

}  // namespace

bool PaintArtWithColor(const PFieldColor& color, AIArtHandle& art, bool overprint) {
  return RewritePaintFields(art, FillOf(color, overprint), NoStroke());
}

bool ClearArtPaint(AIArtHandle art) {
  if (art == nullptr) return false;
  return RewritePaintFields(art, AIFillStyle{}, NoStroke());
}

bool PaintBackgroundFromJson(AIArtHandle& art, const json& request) {
  // Starts as colour none, which is what a request without a "background" paints.
  PFieldColor color;
  if (request.is_object() && request.contains("background")) {
    bool ok = false;
    try {
      color = PFieldColor::FromJson(request["background"], ok);
    } catch (const std::exception&) {
      ok = false;  // a strict colour key of the wrong type
    }
    // FromJson can hand back a partly filled record when ok is false, so it is replaced by a plain
    // default.
    if (!ok) color = PFieldColor();
  }
  return RewritePaintFields(art, FillOf(color, false), NoStroke());
}

bool ReduceToBasicAppearance(AIArtHandle art, bool keepPaint) {
  OwnedStyleParser parser;
  if (!ParseArtStyleOf(art, parser)) return false;
  if (sAIArtStyleParser->SimplifyAppearance(parser.get()) != kNoErr) return false;
  // Index 0 is asked for both times, because removing the first field moves the next one to the
  // front. With keepPaint the loop doesn't run at all.
  for (int removed = 0; !keepPaint && removed < 2; ++removed) {
    AIParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser.get(), 0, &field) != kNoErr) return false;
    if (sAIArtStyleParser->RemovePaintField(parser.get(), field, true) != kNoErr) return false;
  }
  if (!SetArtStyleFromParser(parser.get(), art)) return false;
  return parser.Dispose() == kNoErr;
}
