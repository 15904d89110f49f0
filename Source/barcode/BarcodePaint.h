#pragma once
// The paint of every drawn part of a barcode, shared by the drawing and the
// redrawn finder patterns.
#include "paint/PFieldColor.h"
#include "suites/ArtTypes.h"

// Fills the art with the colour and removes its strokes.
void PaintBarcodeArt(const PFieldColor& color, AIArtHandle art);
