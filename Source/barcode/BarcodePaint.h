#pragma once
// The paint of every drawn part of a barcode, shared by the drawing and the
// redrawn finder patterns.
#include <utility>
#include <vector>

#include "paint/PFieldColor.h"
#include "suites/ArtTypes.h"
#include "suites/ArtStyleSuite.h"

// Fills the art with the colour and removes its strokes.
void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art);

// What painting with one colour gave each style art started with.
// Painting reads nothing but the art's style and the colour, so the same
// style in gives the same style out; style handles stay valid for the
// whole command.
class BarcodePaintMemo {
 public:
  explicit BarcodePaintMemo(const PFieldColor& color) : color_(color) {}
  const PFieldColor& Color() const { return color_; }
  AIArtStyleHandle PaintedFrom(AIArtStyleHandle unpainted) const;
  void Learn(AIArtStyleHandle unpainted, AIArtStyleHandle painted);

 private:
  PFieldColor color_;
  std::vector<std::pair<AIArtStyleHandle, AIArtStyleHandle>> learnt_;
};

// Held for one drawing: the painters of its colour made meanwhile share
// its memo, so the modules and the squares of all three finder patterns
// go through the style parser once for each style they start with.
class BarcodePaintScope {
 public:
  explicit BarcodePaintScope(const PFieldColor& color);
  ~BarcodePaintScope();
  BarcodePaintScope(const BarcodePaintScope&) = delete;
  BarcodePaintScope& operator=(const BarcodePaintScope&) = delete;
  // The memo of the drawing under way for this colour, or null.
  static BarcodePaintMemo* MemoFor(const PFieldColor& color);

 private:
  BarcodePaintMemo memo_;
  BarcodePaintScope* outer_;
};

// Paints many art alike with one colour, as PaintBarcodeArt does each: a
// code has hundreds of modules that all start with the style new art gets,
// so the style painting gave the first one is handed to every other art
// that starts with that same style. Any other art is painted in full.
class BarcodeModulePainter {
 public:
  explicit BarcodeModulePainter(const PFieldColor& color);
  void Paint(AIArtHandle art);

 private:
  BarcodePaintMemo own_;
  BarcodePaintMemo& memo_;  // the drawing's, else own_
};
