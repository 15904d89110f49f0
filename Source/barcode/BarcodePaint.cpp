#include "barcode/BarcodePaint.h"

#include "core/Suites.h"
#include "paint/PaintServices.h"

void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art) {
  // Parts never overprint; a colour the host can't make leaves its paint.
  PaintArtWithColor(color, art, false);
}

namespace {

AIArtStyleHandle StyleOf(AIArtHandle art) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr) return nullptr;
  return style;
}

}  // namespace

void BarcodeModulePainter::Paint(AIArtHandle art) {
  // Painting reads nothing but the art's style and the colour: the same
  // style in gives the same style out.
  const AIArtStyleHandle before = StyleOf(art);
  if (painted_ != nullptr && before != nullptr && before == unpainted_ &&
      sAIArtStyle->SetArtStyle(art, painted_) == kNoErr) {
    return;
  }
  PaintBarcodeArt(color_, art);
  const AIArtStyleHandle after = StyleOf(art);
  // A paint the host refused left the style as it was: nothing to repeat.
  if (before != nullptr && after != nullptr && after != before) {
    unpainted_ = before;
    painted_ = after;
  }
}
