#include "barcode/BarcodePaint.h"

#include "paint/PaintServices.h"

void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art) {
  // Parts never overprint; a colour the host can't make leaves its paint.
  PaintArtWithColor(color, art, false);
}
