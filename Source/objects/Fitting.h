#pragma once
// Putting one art into the frame of another: scale by a fitting method,
// align by an alignment code, and turn with the target's rotation.
#include <cstdint>

#include "common/ArtCollection.h"

// Fitting method codes; any other code scales nothing.
enum FittingMethod : uint32_t {
  kFitOriginal = 0,  // keep the size
  kFitFill = 1,      // the larger ratio on both axes: cover the frame
  kFitFit = 2,       // the smaller ratio on both axes: stay inside it
  kFitBounds = 3,    // each axis its own ratio
  kFitNone = 4,
};

// Scales the art about its centre by the method, then moves it onto the
// rect by the alignment code (0..8; other codes don't move it).
bool FitArtIntoRect(AIArtHandle art, const AIRealRect& rect, uint32_t fittingMethod, uint32_t alignment,
                    bool usePreviewBounds);

// The target's bounds as they would be without its accumulated rotation.
bool GetArtFrame(AIArtHandle& target, AIRealRect& frame, bool usePreviewBounds);

// Fits the art into the target's frame, then turns it about the centre of
// the target's bounds by the target's rotation (when autoRotate) plus
// `rotation`.
bool FitArtIntoArt(AIArtHandle art, AIArtHandle target, bool autoRotate, AIReal rotation, uint32_t fittingMethod,
                   uint32_t alignment, bool usePreviewBounds);

// Fits the art into the clip art's bounds without stroke; false when those
// can't be read.
bool FitArtToClipBounds(AIArtHandle art, AIArtHandle clipArt, uint32_t fittingMethod, uint32_t alignment,
                        bool usePreviewBounds);

// Turns the art about the centre of its bounds and records the turn.
bool RotateArtAboutCenter(AIArtHandle& art, AIReal angle, bool withStroke);
