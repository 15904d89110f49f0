/*
 * Paints barcode parts and saves repeated work by remembering which style a paint produced. A
 * painter looks up the art's present style in its memo, hands over the known result, or paints in
 * full and learns the outcome. BarcodePaintScope publishes one memo through `innermost`, and
 * painters made while it lives use that memo if their colour equals its own.
 */
#include "barcode/BarcodePaint.h"

#include "core/Suites.h"
#include "paint/PaintServices.h"

void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art) {
  // Parts never overprint; a colour the host can't make leaves its paint.
  PaintArtWithColor(color, art, false);
}

AIArtStyleHandle BarcodePaintMemo::PaintedFrom(AIArtStyleHandle unpainted) const {
  for (const auto& [before, after] : learnt_) {
    if (before == unpainted) return after;
  }
  return nullptr;
}

void BarcodePaintMemo::Learn(AIArtStyleHandle unpainted, AIArtStyleHandle painted) {
  learnt_.emplace_back(unpainted, painted);
}

namespace {

BarcodePaintScope* innermost = nullptr;  // the host calls on one thread

AIArtStyleHandle StyleOf(AIArtHandle art) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr) return nullptr;
  return style;
}

}  // namespace

// Scopes nest like a stack: each remembers the one outside it and puts it back when destroyed, so
// they must end in reverse order.
BarcodePaintScope::BarcodePaintScope(const PFieldColor& color) : memo_(color), outer_(innermost) {
  innermost = this;
}

BarcodePaintScope::~BarcodePaintScope() { innermost = outer_; }

BarcodePaintMemo* BarcodePaintScope::MemoFor(const PFieldColor& color) {
  // Only the innermost scope is asked; an outer one with a matching colour is not searched for.
  return innermost != nullptr && innermost->memo_.Color() == color ? &innermost->memo_ : nullptr;
}

namespace {

BarcodePaintMemo& SharedOr(BarcodePaintMemo& own) {
  BarcodePaintMemo* shared = BarcodePaintScope::MemoFor(own.Color());
  return shared != nullptr ? *shared : own;
}

}  // namespace

// own_ is declared before memo_ and so is built first; swapping the members would let SharedOr
// read an unbuilt memo.
BarcodeModulePainter::BarcodeModulePainter(const PFieldColor& color) : own_(color), memo_(SharedOr(own_)) {}

void BarcodeModulePainter::Paint(AIArtHandle art) {
  const AIArtStyleHandle before = StyleOf(art);
  if (before != nullptr) {
    const AIArtStyleHandle painted = memo_.PaintedFrom(before);
    // If the host refuses the remembered style, control falls through to the full paint.
    if (painted != nullptr && sAIArtStyle->SetArtStyle(art, painted) == kNoErr) return;
  }
  PaintBarcodeArt(memo_.Color(), art);
  const AIArtStyleHandle after = StyleOf(art);
  // A paint the host refused left the style as it was: nothing to repeat.
  if (before != nullptr && after != nullptr && after != before) memo_.Learn(before, after);
}
