/*
 * Turns the document's layers into one raster and works out the resolutions, margins and
 * pixel-aligned positions that go with it. RasterPixelSize settles the resolution and writes it
 * back into the export item, where MakeArtPixelPerfect reads the same "resolution" key to snap
 * each leaf art to whole pixels. RasterizeExportArt then depends only on the options and the area
 * it is handed. Sizes are in points, 72 to the inch, so one pixel is 72 / resolution points
 * throughout.
 */
#include "export/Rasterizing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/ArtCollection.h"
#include "common/ArtSetScope.h"
#include "common/CornerPolicy.h"
#include "common/Units.h"
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "objects/ArtTransforms.h"

namespace {

// Halves away from zero; nothing below 0 and nothing past the type.
uint32_t WholeResolution(double value) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(value > 0)) return 0;
  const double whole = std::round(value);
  constexpr double kMax = std::numeric_limits<uint32_t>::max();
  // Tested before the cast, because converting a double outside the range of uint32_t is undefined
  // behaviour.
  return whole >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(whole);
}

// The group of every top-level layer, from the first to the first layer
// whose group can't be read.
ArtList LayerGroups() {
  ArtList groups;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kNoErr) return groups;
  while (layer != nullptr) {
    AIArtHandle group = nullptr;
    if (sAIArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) break;
    groups.push_back(group);
    AILayerHandle next = nullptr;
    if (sAILayer->GetNextLayer(layer, &next) != kNoErr) break;
    layer = next;
  }
  return groups;
}

// Absolute, so the result doesn't depend on which way the axis runs or on swapped sides.
double Width(const AIRealRect& r) { return std::fabs(r.left - r.right); }
double Height(const AIRealRect& r) { return std::fabs(r.top - r.bottom); }

}  // namespace

AIArtHandle RasterizeExportArt(const RasterOptions& options, const AIRealRect& area) {
  ArtSetScope set;
  if (set.get() == nullptr) return nullptr;
  ArtList groups = LayerGroups();
  if (groups.empty() || sAIArtSet->ArrayArtSet(set.get(), groups.data(), groups.size()) != kNoErr) return nullptr;
  AIRasterizeSettings settings;
  if (!RasterizeTypeOf(options, settings.type)) return nullptr;
  settings.resolution = options.resolution;
  // Any nonzero antiAlias value gives the same art antialiasing; the number itself isn't passed
  // on.
  settings.antialiasing = options.antiAlias != 0 ? kRasterizeAntialiasArt : kRasterizeAntialiasNone;
  settings.options = options.writeLayers ? kRasterizeOptionsDoLayers : kRasterizeOptionsNone;
  settings.ccoptions = AIColorConvertOptions{};
  settings.preserveSpotColors = false;
  AIArtHandle raster = nullptr;
  if (sAIRasterize->Rasterize(set.get(), &settings, &area, kPlaceAboveAll, nullptr, &raster, nullptr) != kNoErr ||
      raster == nullptr) {
    return nullptr;
  }
  return set.Dispose() ? raster : nullptr;
}

bool RasterPixelSize(nlohmann::json& item, double scale, const AIRealRect& bounds, uint32_t& res,
                     uint32_t& fileRes) {
  double r = 72;
  ReadField(item, "resolution", &r);
  r *= GetDocumentScale();
  // The cap holds for the raster actually made, at r × scale.
  const double pixels = std::max(Width(bounds), Height(bounds)) * r * scale / 72;
  // With a document scale of 1, 300 dpi, scale 2 and a longer side of 2400 points, pixels is
  // 20000, so r falls to 300 × 16383 / 20000 = 245.745. That gives res 491 and fileRes 246, each
  // rounded from the unrounded r.
  if (pixels > kMaxExportRasterSide) r = r * kMaxExportRasterSide / pixels;
  res = WholeResolution(r * scale);
  fileRes = WholeResolution(r);
  // This overwrites the value read above, so a second call on the same item would apply the scales
  // again to a resolution that already holds them.
  item["resolution"] = res;
  item["fileResolution"] = fileRes;
  return true;
}

bool MinimumRasterMargins(const Margins& padding, const Margins& bleed, double resolution, Margins& extraPadding,
                          Margins& extraBleed) {
  if (resolution == 0) return false;
  // The resolution already holds the document scale: three pixels of the
  // raster made are 216 / resolution points at any scale.
  const double m = 216 / resolution;
  extraPadding = MarginsForResolution(0);
  extraBleed = MarginsForResolution(0);
  // Each side is decided on its own through a member pointer, so one call can extend the bleed on
  // the left and the padding on the right. With neither set, 0 against 0 is a tie and the bleed
  // gets the margin.
  const auto side = [&](double Margins::*s) {
    if (bleed.*s >= padding.*s) {
      extraBleed.*s = m;
    } else {
      extraPadding.*s = m;
    }
  };
  for (double Margins::*s : {&Margins::left, &Margins::right, &Margins::top, &Margins::bottom}) side(s);
  return true;
}

AIRealRect SnapRectToPixelGrid(const AIRealRect& rect, double resolution) {
  if (!(resolution > 0)) resolution = 72;
  const double p = 72 / resolution;
  // At 144 dpi p is 0.5, so 10.3 becomes 20.6 pixels, rounds to 21 and comes back as 10.5.
  const auto snap = [p](AIReal v) { return static_cast<AIReal>(p * RoundHalfUp(v / p)); };
  return AIRealRect{snap(rect.left), snap(rect.top), snap(rect.right), snap(rect.bottom)};
}

bool SnapArtToPixelGrid(AIArtHandle art, double resolution) {
  if (art == nullptr) return false;
  if (!(resolution > 0)) resolution = 72;
  AIRealRect b;
  // The bounds leave strokes out, so it is the path's edges that land on the grid, not the painted
  // outline.
  if (sAIArt->GetArtBounds(art, nullptr, kNoStrokeBounds, &b) != kNoErr) return false;
  const AIRealRect s = SnapRectToPixelGrid(b, resolution);
  const double w = Width(b), h = Height(b), ws = Width(s), hs = Height(s);
  // A zero side before would divide by zero below; a zero side after, from art that rounds onto a
  // single grid line, would flatten the art.
  if (w == 0 || h == 0 || ws == 0 || hs == 0) return false;
  // Scaling about the left top corner leaves that corner in place, so the translation that follows
  // is just its distance to the snapped corner. At 72 dpi, left 10.3 and right 20.9 snap to 10 and
  // 21: a scale of 11 / 10.6, then a move of -0.3.
  AIRealMatrix matrix = ScaleMatrixAboutPoint(ws / w, hs / h, AIRealPoint{b.left, b.top});
  sAIRealMath->AIRealMatrixConcatTranslate(&matrix, s.left - b.left, s.top - b.top);
  return TransformArtWithCornerPolicy({art}, matrix);
}

bool MakeArtPixelPerfect(const nlohmann::json& item) {
  double resolution = 72;
  ReadField(item, "resolution", &resolution);
  const ArtSet top = GetTopLevelArt();
  // The result is ignored on purpose of the loop: a leaf that can't be snapped stays as it is and
  // the others still get their turn.
  for (AIArtHandle leaf : CollectLeafArt(ArtList(top.begin(), top.end()))) SnapArtToPixelGrid(leaf, resolution);
  return true;
}
