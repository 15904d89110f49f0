#pragma once
// Artboards: the pages of a document, and the edits of its artboard list
// with the limits the host keeps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "suites/AITypes.h"

namespace hostapp {

struct Document;

struct Artboard {
  std::string name;
  AIRealRect bounds;  // document coordinates, y up
  double pixelAspectRatio = 1;
  int32_t displayMarks = 0;  // bits of AIArtboardDisplayMark
  AIRealPoint rulerOrigin;   // relative to the artboard's top left corner
};

// An artboard lies within ±kCanvasLimit points of the origin on both axes.
constexpr double kCanvasLimit = 8191.5;
constexpr size_t kMaxArtboards = 1000;

enum class ArtboardError {
  None,
  BadBounds,  // empty or not finite
  Limit,      // off the canvas, or no room for another artboard
  Last,       // the last artboard stays
  NotFound,   // index out of range
};

// A usable rectangle for an artboard: finite, not empty, on the canvas.
ArtboardError CheckArtboardBounds(const AIRealRect& bounds);

// Inserts at `index` (negative or past the end: appended) and answers where
// the artboard went in `index`. The active artboard stays the same one.
ArtboardError AddArtboard(Document& document, const Artboard& artboard, int32_t& index);
ArtboardError UpdateArtboard(Document& document, int32_t index, const Artboard& artboard);
// The active artboard stays the same one; when it is the one deleted, the
// one that takes its place (or the new last one) becomes active.
ArtboardError DeleteArtboard(Document& document, int32_t index);
ArtboardError SetActiveArtboard(Document& document, int32_t index);

}  // namespace hostapp
