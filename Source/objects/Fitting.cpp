/*
 * Places one art in the frame of another by measuring, scaling, moving and turning it.
 * FitArtIntoRect does the core work and the other fitting calls differ in the rect they hand to
 * it. For a turned target, GetArtFrame supplies the unturned rect, and FitArtIntoArt turns the
 * fitted art afterwards. The turn comes from the rotation kept with the art's object attributes,
 * in radians, which RotateArtAboutCenter adds to. No call undoes its earlier steps on failure, so
 * false can leave the art partly changed.
 */
#include "objects/Fitting.h"

#include <algorithm>
#include <cmath>

#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"
#include "objects/ObjectAttributes.h"
#include "objects/RectMath.h"

namespace {

struct ScaleFactors {
  AIReal sx = 1;
  AIReal sy = 1;
};

// For art of 100 by 50 in a frame of 200 by 200 the ratios are 2 and 4: kFitFill gives 4 on both
// axes, kFitFit gives 2, and kFitBounds keeps 2 and 4.
ScaleFactors FittingScale(uint32_t method, const AIRealRect& frame, const AIRealRect& art) {
  ScaleFactors scale;
  if (method != kFitFill && method != kFitFit && method != kFitBounds) return scale;
  const AIReal aw = RectWidth(art);
  const AIReal ah = RectHeight(art);
  // A straight line can have zero width or height. That axis keeps the factor 1 instead of
  // dividing by zero.
  if (aw != 0) scale.sx = RectWidth(frame) / aw;
  if (ah != 0) scale.sy = RectHeight(frame) / ah;
  if (method == kFitFill) scale.sx = scale.sy = std::max(scale.sx, scale.sy);
  if (method == kFitFit) scale.sx = scale.sy = std::min(scale.sx, scale.sy);
  return scale;
}

// The move that puts the art's edge or centre on the rect's, by column and
// row of the alignment code.
AIRealPoint AlignmentOffset(uint32_t alignment, const AIRealRect& rect, const AIRealRect& art) {
  if (alignment > 8) return {0, 0};
  // Codes run down the columns: 0, 1, 2 are left top, left middle, left bottom. Code 5 gives
  // column 1 and row 2, so centred across and at the bottom.
  const uint32_t column = alignment / 3;
  const uint32_t row = alignment % 3;
  AIRealPoint offset;
  offset.h = column == 0   ? rect.left - art.left
             : column == 1 ? (rect.left + rect.right) / 2 - (art.left + art.right) / 2
                           : rect.right - art.right;
  offset.v = row == 0   ? rect.top - art.top
             : row == 1 ? (rect.top + rect.bottom) / 2 - (art.top + art.bottom) / 2
                        : rect.bottom - art.bottom;
  return offset;
}

AIReal StoredRotation(AIArtHandle& art) { return ReadObjectAttributes(art).rotation.value_or(0.0); }

}  // namespace

bool FitArtIntoRect(AIArtHandle art, const AIRealRect& rect, uint32_t fittingMethod, uint32_t alignment,
                    bool usePreviewBounds) {
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, usePreviewBounds, bounds)) return false;
  const ScaleFactors scale = FittingScale(fittingMethod, rect, bounds);
  const AIRealMatrix scaling = ScaleMatrixAboutPoint(scale.sx, scale.sy, RectCenter(bounds));
  // Strokes get one factor even when the axes differ, the geometric mean: 2 and 8 give 4.
  const AIReal lineScale = std::sqrt(std::fabs(scale.sx * scale.sy));
  const ai_int32 flags = kArtTransformFlags + (usePreviewBounds ? 0 : kPreserveCorners);
  ArtList targets;
  // Collected once, so that the scaling and the move act on the same targets.
  CollectTransformTargets(art, targets);
  for (AIArtHandle target : targets) sAITransformArt->TransformArt(target, &scaling, lineScale, flags);

  // The offset must come from the scaled art, so the bounds are measured again; the old edges
  // would misplace it.
  if (!GetArtBoundsOf(art, usePreviewBounds, bounds)) return false;
  const AIRealPoint offset = AlignmentOffset(alignment, rect, bounds);
  AIRealMatrix translation;
  sAIRealMath->AIRealMatrixSetTranslate(&translation, offset.h, offset.v);
  // A move leaves line widths alone, hence the factor 1.
  for (AIArtHandle target : targets) sAITransformArt->TransformArt(target, &translation, 1.0, flags);
  return true;
}

bool GetArtFrame(AIArtHandle& target, AIRealRect& frame, bool usePreviewBounds) {
  if (target == nullptr) return false;
  const AIReal rotation = StoredRotation(target);
  AIRealRect bounds;
  if (!GetArtBoundsOf(target, usePreviewBounds, bounds)) return false;
  // Without a recorded turn the bounds already are the frame, and no copy is needed.
  if (rotation == 0.0) {
    frame = bounds;
    return true;
  }
  // Measure an unturned copy; the target itself is never touched.
  AIRealMatrix unturn;
  sAIRealMath->AIRealMatrixSetRotate(&unturn, -rotation);
  // A 100 by 50 rectangle turned by 90 degrees has bounds of 50 by 100; turned back about their
  // centre, the copy measures 100 by 50 again.
  const AIRealMatrix about = MakeMatrixAboutPoint(unturn, RectCenter(bounds));
  AIArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(target, kPlaceAbove, target, &copy) != kNoErr || copy == nullptr) return false;
  const bool measured = TransformArtWithMatrix(copy, about) && GetArtBoundsOf(copy, usePreviewBounds, frame);
  // Runs whether or not measuring worked, so the temporary copy doesn't stay in the document.
  sAIArt->DisposeArt(copy);
  return measured;
}

bool FitArtIntoArt(AIArtHandle art, AIArtHandle target, bool autoRotate, AIReal rotation, uint32_t fittingMethod,
                   uint32_t alignment, bool usePreviewBounds) {
  const ObjectAttributes targetAttributes = ReadObjectAttributes(target);
  const AIReal angle = (autoRotate ? targetAttributes.rotation.value_or(0.0) : 0.0) + rotation;
  AIRealRect bounds;
  if (!ArtListBounds({target}, bounds, usePreviewBounds, false)) return false;
  AIRealRect frame;
  if (!GetArtFrame(target, frame, usePreviewBounds)) return false;
  // Fitting has to come before the turn, because the frame describes the target as unturned.
  if (!FitArtIntoRect(art, frame, fittingMethod, alignment, usePreviewBounds)) return false;
  if (angle != 0.0 && !RotateArtAboutPoint(art, angle, RectCenter(bounds), usePreviewBounds)) return false;
  return true;
}

bool FitArtToClipBounds(AIArtHandle art, AIArtHandle clipArt, uint32_t fittingMethod, uint32_t alignment,
                        bool usePreviewBounds) {
  AIRealRect bounds;
  if (!GetArtBoundsOf(clipArt, false, bounds)) return false;
  return FitArtIntoRect(art, bounds, fittingMethod, alignment, usePreviewBounds);
}

bool RotateArtAboutCenter(AIArtHandle& art, AIReal angle, bool withStroke) {
  if (art == nullptr) return false;
  // Turns add up: art recorded at 0.5 and turned by 0.25 gives 0.75.
  const AIReal accumulated = StoredRotation(art) + angle;
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, withStroke, bounds)) return false;
  AIRealMatrix rotation;
  sAIRealMath->AIRealMatrixSetRotate(&rotation, angle);
  if (!TransformArtWithMatrix(art, MakeMatrixAboutPoint(rotation, RectCenter(bounds)))) return false;
  // Just the rotation is set, so WriteObjectAttributes leaves the art's other attributes as they
  // are. It is reached only after the transform succeeded.
  ObjectAttributes update;
  update.rotation = accumulated;
  WriteObjectAttributes(update, art);
  return true;
}
