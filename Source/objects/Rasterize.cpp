#include "objects/Rasterize.h"

#include <algorithm>
#include <cmath>

#include "common/ArtSetScope.h"
#include "common/Units.h"
#include "core/Suites.h"
#include "objects/CompoundPaths.h"
#include "objects/FrameArt.h"
#include "objects/Pathfinder.h"
#include "paint/PaintServices.h"

namespace {

// The longest side of a raster, in pixels.
constexpr double kMaxRasterSide = 16383.0;
constexpr ai_int32 kRasterizeBaseOptions = kRasterizeOptionsDontAlign;

// Disposes the art (a helper the routine made) on every exit.
class DisposeOnExit {
 public:
  DisposeOnExit() = default;
  ~DisposeOnExit() { Dispose(); }
  DisposeOnExit(const DisposeOnExit&) = delete;
  DisposeOnExit& operator=(const DisposeOnExit&) = delete;
  void Hold(AIArtHandle art) { art_ = art; }
  void Release() { art_ = nullptr; }
  void Dispose() {
    if (art_ != nullptr && sAIArt->ValidArt(art_, true)) sAIArt->DisposeArt(art_);
    art_ = nullptr;
  }

 private:
  AIArtHandle art_ = nullptr;
};

// Grows the bounds by the margin through a rectangle below the last art,
// added to the set; stops at the first failure with the bounds reached.
void AddMargin(double margin, AIArtHandle last, AIArtSetHandle set, AIRealRect& bounds, DisposeOnExit& rectangle) {
  AIRealRect grown = bounds;
  sAIRealMath->AIRealRectInset(&grown, -margin, -margin);
  if (sAIRealMath->AIRealRectEmpty(&grown)) return;
  if (sAIArt->SetInsertionPoint(last) != kNoErr) return;
  AIArtHandle rect = nullptr;
  if (sAIShapeConstruction->NewRect(grown.top, grown.left, grown.bottom, grown.right, false, &rect) != kNoErr ||
      rect == nullptr) {
    return;
  }
  rectangle.Hold(rect);
  if (sAIArt->ReorderArt(rect, kPlaceBelow, last) != kNoErr) return;
  if (!ClearArtPaint(rect)) return;
  if (sAIArtSet->AddArtToArtSet(set, rect) != kNoErr) return;
  AIRealRect measured;
  if (sAIRasterize->ComputeArtBounds(set, &measured, false) == kNoErr) bounds = measured;
}

// The resolution times the document scale, lowered so that the longest
// side stays within the raster limit.
double LimitedResolution(double resolution, const AIRealRect& bounds) {
  const double longest = std::max(std::abs(bounds.right - bounds.left), std::abs(bounds.top - bounds.bottom));
  const double pixels = longest * resolution / 72;
  if (pixels > kMaxRasterSide) resolution = resolution * kMaxRasterSide / pixels;
  return resolution;
}

// Half the canvas's side, in points: art and rasters lie within it.
constexpr double kCanvasHalfSide = 8191.5;

// Whether the art's bounds grown by the margin stay on the canvas: a margin
// that leaves it asks for a raster far larger than any document holds.
bool AreaOnCanvas(const AIRealRect& bounds, double margin) {
  const double low[] = {std::min(bounds.left, bounds.right), std::min(bounds.bottom, bounds.top)};
  const double high[] = {std::max(bounds.left, bounds.right), std::max(bounds.bottom, bounds.top)};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(low[axis] - margin >= -kCanvasHalfSide && high[axis] + margin <= kCanvasHalfSide)) return false;
  }
  return true;
}

// The clip group of the raster and the union of the art's paths; the
// raster alone when any step fails.
AIArtHandle ClipToShape(AIArtHandle raster, const ArtList& art) {
  AIArtHandle shape = UniteToClipShape(art);
  if (shape == nullptr) return raster;
  if (sAIArt->ReorderArt(shape, kPlaceAbove, raster) != kNoErr) return raster;
  AIArtHandle group = ClipArtWithPath(raster, shape);
  return group != nullptr ? group : raster;
}

}  // namespace

AIArtHandle UniteToClipShape(ArtList art) {
  if (art.empty()) return nullptr;
  ArtList paths;
  for (AIArtHandle a : art) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(a, &type) == kNoErr && (type == kPathArt || type == kCompoundPathArt)) paths.push_back(a);
  }
  if (paths.empty()) return nullptr;
  std::string error;
  AIArtHandle united = CombineArt(paths, "unite", error);
  if (united == nullptr) return nullptr;
  AIArtHandle compound = MakeCompoundPathFromArt({united});
  if (compound == nullptr || !ClearArtPaint(compound)) return nullptr;
  return compound;
}

AIArtHandle RasterizeArtList(const RasterOptions& options, ArtList art) {
  const ArtList list = OrderByDocumentStacking(KeepTopmostArt(art), false);
  if (list.empty()) return nullptr;
  ArtSetScope set;
  if (set.get() == nullptr || sAIArtSet->ArrayArtSet(set.get(), list.data(), list.size()) != kNoErr) return nullptr;
  AIRealRect bounds;
  if (sAIRasterize->ComputeArtBounds(set.get(), &bounds, false) != kNoErr) return nullptr;
  if (!AreaOnCanvas(bounds, options.clippingMaskOffset.value_or(0))) return nullptr;
  DisposeOnExit margin;
  if (options.clippingMaskOffset) AddMargin(*options.clippingMaskOffset, list.back(), set.get(), bounds, margin);

  AIRasterizeSettings settings;
  if (!RasterizeTypeOf(options, settings.type)) return nullptr;
  settings.resolution = LimitedResolution(options.resolution * GetDocumentScale(), bounds);
  settings.antialiasing = options.antiAlias == 0 ? kRasterizeAntialiasNone : kRasterizeAntialiasArt;
  settings.options = static_cast<AIRasterizeOptions>(
      kRasterizeBaseOptions | (options.preserveSpotColors ? kRasterizeOptionsSpotColorRasterOk : 0));
  settings.ccoptions.purpose = 0;
  settings.preserveSpotColors = options.preserveSpotColors;

  AIArtHandle raster = nullptr;
  if (sAIRasterize->Rasterize(set.get(), &settings, &bounds, kPlaceAbove, list.front(), &raster, nullptr) !=
          kNoErr ||
      raster == nullptr) {
    return nullptr;
  }
  // A raster the command can't stand behind does not stay beside the art.
  if (!set.Dispose()) {
    sAIArt->DisposeArt(raster);
    return nullptr;
  }
  if (!options.clippingMaskOffset) return raster;
  margin.Dispose();
  return ClipToShape(raster, art);
}
