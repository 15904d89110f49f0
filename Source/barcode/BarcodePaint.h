#pragma once
// The paint of every drawn part of a barcode, shared by the drawing and the
// redrawn finder patterns.
#include "paint/PFieldColor.h"
#include "suites/ArtTypes.h"
#include "suites/ArtStyleSuite.h"

// Fills the art with the colour and removes its strokes.
void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art);

// Paints many art alike with one colour, as PaintBarcodeArt does each: a
// code has hundreds of modules that all start with the style new art gets,
// so the style painting gave the first one is handed to every other art
// that starts with that same style. Any other art is painted in full.
class BarcodeModulePainter {
 public:
  explicit BarcodeModulePainter(const PFieldColor& color) : color_(color) {}
  void Paint(AIArtHandle art);

 private:
  const PFieldColor& color_;
  AIArtStyleHandle unpainted_ = nullptr;  // the style the first art had
  AIArtStyleHandle painted_ = nullptr;    // the style painting gave it
};
