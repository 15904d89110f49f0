/*
 * Sets a barcode's readable text as point texts in a group of their own. One entry point makes a
 * text for each string zint laid out, at zint's coordinates times the barcode scale, and can
 * stretch it to a target width. The other sets the request's data as one line, measures it, then
 * scales and moves it below the drawn symbol. Both go through MakeBarcodeTextFrame and return the
 * group as far as it got, even after an exception.
 */
#include "barcode/BarcodeText.h"

#include <algorithm>
#include <cmath>

#include <utf8.h>

#include "barcode/BarcodeScale.h"
#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/RectMath.h"
#include "objects/ArtTransforms.h"
#include "common/CornerPolicy.h"
#include "text/StoryRanges.h"

namespace {

constexpr ai_int16 kHorizontal = 0;
// fitWidth: one character is this share of the font size wide, and this
// much is taken off targets above it.
constexpr double kCharacterWidthShare = 0.72;
constexpr double kFitWidthAllowance = 4.0;
// The data text is at most a third of the symbol's height; the background
// reaches twice the scaled text height below the symbol.
constexpr double kDataTextHeightShare = 3;
constexpr double kBackgroundTextDepth = 2;


AIArtHandle NewTextGroup(AIArtHandle group) {
  AIArtHandle textGroup = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, group, &textGroup) != kNoErr) return nullptr;
  return textGroup;
}

// The request's features, completed where it left them out.
TextFeatures CompletedFeatures(const BarcodeOptions& options, std::optional<double> fontSize,
                               std::optional<std::string> justification) {
  TextFeatures features = options.textFeatures;
  if (!features.fillColor) features.fillColor = options.colors.moduleColor;
  if (!features.fontSize && fontSize) features.fontSize = fontSize;
  if (!features.justification && justification) features.justification = justification;
  return features;
}

// Takes zint's halign codes; another value gives no justification, so the text keeps whatever the
// request set, if anything.
std::optional<std::string> JustificationOfAlignment(int halign) {
  switch (halign) {
    case 0:
      return "center";
    case 1:
      return "left";
    case 2:
      return "right";
    default:
      return std::nullopt;
  }
}

}  // namespace

AIArtHandle MakeBarcodeTextFrame(AIArtHandle group, const AIRealPoint& anchor, const TextFeatures& features,
                                 const std::string& contents) {
  // Empty contents count as a failure here, so a caller gets null and not an empty frame.
  if (group == nullptr || contents.empty()) return nullptr;
  AIArtHandle frame = nullptr;
  if (sAITextFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontal, anchor, &frame) != kNoErr ||
      frame == nullptr) {
    return nullptr;
  }
  ATE::ITextRange range;
  uint32_t storyId = 0;
  if (!GetArtStoryRange(frame, range, storyId)) return nullptr;
  std::string valid;
  // The checked utf8to16 throws on malformed input, so bad sequences are first replaced by a
  // replacement character.
  utf8::replace_invalid(contents.begin(), contents.end(), std::back_inserter(valid));
  std::u16string text;
  utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(text));
  // Only a pointer is passed, so the end of the text is known from the zero that c_str()
  // guarantees.
  range.InsertAfter(reinterpret_cast<const uint16_t*>(text.c_str()));
  if (features.HasAny()) ApplyTextFeatures(features, range);
  return frame;
}

AIArtHandle DrawBarcodeText(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group) {
  if (symbol->vector->strings == nullptr) return nullptr;
  // Declared outside the try so that a partly filled group can still be returned after an
  // exception.
  AIArtHandle textGroup = nullptr;
  try {
    textGroup = NewTextGroup(group);
    if (textGroup == nullptr) return nullptr;
    const double k = BarcodeScale(options, symbol);
    for (const zint_vector_string* s = symbol->vector->strings; s != nullptr; s = s->next) {
      // zint counts y downwards, the artwork upwards: with k = 2, a text at (10, 50) lands at (20,
      // -100).
      const AIRealPoint anchor{static_cast<double>(s->x) * k, -static_cast<double>(s->y) * k};
      const std::optional<double> size =
          s->fsize != 0 ? std::optional<double>(static_cast<double>(s->fsize) * k) : std::nullopt;
      const TextFeatures features = CompletedFeatures(options, size, JustificationOfAlignment(s->halign));
      const std::string contents = s->text != nullptr ? reinterpret_cast<const char*>(s->text) : "";
      AIArtHandle frame = MakeBarcodeTextFrame(textGroup, anchor, features, contents);
      // A break still names the group below; the returns in the fitting steps leave it unnamed.
      if (frame == nullptr) break;
      if (!options.fitWidth) continue;
      AIRealRect bounds;
      if (!GetArtBoundsOf(frame, false, bounds)) break;
      const double measured = RectWidth(bounds);
      if (measured == 0) return textGroup;
      // Ten characters at zint size 8 and k = 1 give 57.6, less 4 is 53.6; a text measured at 40
      // is then stretched by 1.34. The size is zint's even when the request sets its own.
      double target = s->length * static_cast<double>(s->fsize) * kCharacterWidthShare * k;
      if (target == 0) return textGroup;
      if (target > kFitWidthAllowance) target -= kFitWidthAllowance;
      if (!TransformArtWithCornerPolicy({frame}, ScaleMatrixAboutPoint(target / measured, 1.0, anchor))) {
        return textGroup;
      }
    }
    NameBarcodePart(options, kTextPart, textGroup);
  } catch (...) {
  }
  return textGroup;
}

AIArtHandle DrawBarcodeDataText(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group,
                                AIArtHandle background, AIArtHandle symbolPart) {
  if (!options.addHRT.value_or(false) || symbol == nullptr || group == nullptr || symbolPart == nullptr ||
      options.data.empty()) {
    return nullptr;
  }
  AIArtHandle textGroup = nullptr;
  try {
    textGroup = NewTextGroup(group);
    if (textGroup == nullptr) return nullptr;
    AIRealRect sb;
    if (!GetArtBoundsOf(symbolPart, false, sb)) return textGroup;
    // The middle of the symbol's lower edge is both the text's anchor and the fixed point of the
    // scaling.
    const AIRealPoint anchor{(sb.left + sb.right) / 2, sb.bottom};
    const TextFeatures features = CompletedFeatures(options, std::nullopt, "center");
    AIArtHandle frame = MakeBarcodeTextFrame(textGroup, anchor, features, options.data);
    if (frame == nullptr) return textGroup;
    AIRealRect tb;
    if (!GetArtBoundsOf(frame, false, tb)) return textGroup;
    const double barsW = RectWidth(sb), barsH = RectHeight(sb), textW = RectWidth(tb), textH = RectHeight(tb);
    if (barsW == 0 || barsH == 0 || textW == 0 || textH == 0) return textGroup;
    // The smaller ratio keeps both limits: for a 100 by 60 symbol and a 40 by 10 text, min(2.5, 2)
    // = 2 gives 80 by 20.
    const double s = std::min(barsW / textW, (barsH / kDataTextHeightShare) / textH);
    AIRealMatrix matrix = ScaleMatrixAboutPoint(s, s, anchor);
    // Added after the scaling, so the shift is in final units: the text's full scaled height.
    sAIRealMath->AIRealMatrixConcatTranslate(&matrix, 0, -textH * s);
    if (!TransformArtWithCornerPolicy({frame}, matrix)) return textGroup;

    AIRealRect bg;
    const double baseline = sb.bottom - textH * s;
    if (background != nullptr && GetArtBoundsOf(background, false, bg) && RectHeight(bg) != 0 && baseline < bg.bottom) {
      // With the symbol's bottom at 0, a scaled text height of 20 and a background from 65 down to
      // -5, this is (65 + 40) / 70 = 1.5, which puts the lower edge at -40.
      const double sy = (bg.top - (sb.bottom - kBackgroundTextDepth * textH * s)) / RectHeight(bg);
      // The background is optional: a throw here must not keep the finished text from being named.
      try {
        TransformArtWithCornerPolicy({background}, ScaleMatrixAboutPoint(1.0, sy, {bg.left, bg.top}));
      } catch (...) {
      }
    }
    NameBarcodePart(options, kTextPart, textGroup);
  } catch (...) {
  }
  return textGroup;
}
