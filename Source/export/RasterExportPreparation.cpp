/*
 * Frames the reduced document for rasterizing and works out the area to rasterize.
 * PrepareRasterExport drives the rest: it cuts the document down to the item, measures the
 * artboard or the artwork, derives scale and resolution from those bounds, adds the background
 * rectangles and last checks the pixel size. The bounds are taken before the rectangles exist, so
 * these never count as artwork. Failures return at once and leave the document as it is by then,
 * for the caller to undo.
 */
#include "export/RasterExportPreparation.h"

#include <cmath>
#include <cstdint>

#include "barcode/BarcodeDrawing.h"
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/ExportGeometry.h"
#include "export/ExportPreparation.h"
#include "export/Rasterizing.h"
#include "paint/PaintServices.h"
#include "sdk/ArtboardList.h"

namespace {

Margins Scaled(Margins m, double factor) {
  m.left *= factor;
  m.right *= factor;
  m.top *= factor;
  m.bottom *= factor;
  return m;
}

// When the painting fails the rectangle stays in the layer; the caller's undo removes it.
bool AddBackgroundRectangle(const AIRealRect& rect, AILayerHandle layer, const nlohmann::json& item) {
  AIArtHandle art = AddMarginRectangle(rect, layer);
  return art != nullptr && PaintBackgroundFromJson(art, item);
}

AILayerHandle InsertTopLevelLayer(ai_int16 paintOrder) {
  AILayerHandle layer = nullptr;
  if (sAILayer->InsertLayer(nullptr, paintOrder, &layer) != kNoErr) return nullptr;
  return layer;
}

std::string PixelCount(int64_t width, int64_t height) {
  return std::to_string(width) + " \u00D7 " + std::to_string(height) + " pixels";
}

}  // namespace

bool GetFirstArtboardBounds(AIRealRect& rect) {
  ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  ai_int32 count = 0;
  if (artboards.GetCount(count) != kNoErr || count < 1) return false;
  ai::ArtboardProperties properties = artboards.GetArtboardProperties(0);
  if (!properties.IsValid()) return false;
  AIRealRect position;
  if (properties.GetPosition(position) != kNoErr) return false;
  rect = position;
  return true;
}

// The layer's first art is the group that holds its contents, so the rectangle goes into that
// group.
AIArtHandle AddMarginRectangle(const AIRealRect& rect, AILayerHandle layer) {
  AIArtHandle group = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) return nullptr;
  if (sAIArt->SetInsertionPoint(group) != kNoErr) return nullptr;
  return AddRectToGroup(group, rect);
}

bool AddBleedAndPadding(const nlohmann::json& item, const AIRealRect& bounds, double factor, AIRealRect& rasterArea) {
  const Margins bleed = ReadMargins(item, "bleed");
  const Margins padding = ReadMargins(item, "padding");
  double resolution = 72;
  ReadField(item, "resolution", &resolution);
  // Written as a negation so that NaN is refused as well.
  if (!(resolution > 0)) return false;
  Margins extraPadding, extraBleed;
  if (!MinimumRasterMargins(padding, bleed, resolution, extraPadding, extraBleed)) return false;
  // e is the bleed frame and f the padding frame. Only the item's own margins are multiplied by
  // the factor; the extra ones are added as they come. Snapping is last, so that the final edges
  // lie on the pixel grid.
  const AIRealRect e =
      SnapRectToPixelGrid(ExpandRect(extraBleed, ExpandRect(Scaled(bleed, factor), bounds)), resolution);
  const AIRealRect f =
      SnapRectToPixelGrid(ExpandRect(extraPadding, ExpandRect(Scaled(padding, factor), bounds)), resolution);
  sAIRealMath->AIRealRectUnion(&e, &f, &rasterArea);

  AILayerHandle bottom = InsertTopLevelLayer(kPlaceBelowAll);
  if (bottom == nullptr || !AddBackgroundRectangle(f, bottom, item)) return false;
  AILayerHandle top = InsertTopLevelLayer(kPlaceAboveAll);
  if (top == nullptr) return false;
  struct Strip {
    bool wanted;
    AIRealRect rect;
  };
  // A strip is needed where the padding reaches further out than the bleed: with f.left at -10 and
  // e.left at -4, one from -10 to -4 hides the art there. Vertical coordinates grow upwards, hence
  // the opposite tests for top and bottom. Strips may overlap at the corners.
  const Strip strips[] = {
      {e.left > f.left, {f.left, f.top, e.left, f.bottom}},
      {f.right > e.right, {e.right, f.top, f.right, f.bottom}},
      {f.top > e.top, {f.left, f.top, f.right, e.top}},
      {e.bottom > f.bottom, {f.left, e.bottom, f.right, f.bottom}},
  };
  for (const Strip& strip : strips) {
    if (strip.wanted && !AddBackgroundRectangle(strip.rect, top, item)) return false;
  }
  return true;
}

// An area 100.5 points wide at 144 dpi is 201 pixels wide. The product is formed only after both
// sides have passed their own limit.
bool RasterAreaFits(const AIRealRect& area, double resolution, int64_t& width, int64_t& height) {
  const auto pixels = [resolution](double points) {
    const double n = std::round(std::fabs(points) * resolution / 72);
    // Converting a NaN or a double past the 64-bit range would be undefined, so both become 2^50
    // instead.
    return n < 1e15 ? static_cast<int64_t>(n) : int64_t{1} << 50;
  };
  width = pixels(area.right - area.left);
  height = pixels(area.top - area.bottom);
  return width <= kMaxRasterizeSide && height <= kMaxRasterizeSide && width * height <= kMaxRasterizePixels;
}

bool PrepareRasterExport(nlohmann::json& item, const ArtList& selection, AIRealRect& rasterArea, std::string& error) {
  if (!ReduceDocumentToItem(item, selection, false, error)) return false;
  ExportAsSingleArtboard(item);
  std::string range;
  ReadField(item, "artboardRange", &range);
  // Without a range the artwork is measured whatever "padFromArtwork" says; with one, the first
  // artboard is, unless the item asks for the artwork.
  bool padFromArtwork = range.empty();
  ReadField(item, "padFromArtwork", &padFromArtwork);
  bool padFirst = false;
  ReadField(item, "padFirst", &padFirst);

  AIRealRect bounds;
  if (!range.empty() && !padFromArtwork) {
    if (!GetFirstArtboardBounds(bounds)) {
      error = "Can't get artboards size";
      return false;
    }
  } else if (!ExportArtBounds(bounds)) {
    error = "Can't get objects size";
    return false;
  }
  double scale = 1;
  if (!GetExportScale(item, std::fabs(bounds.left - bounds.right), std::fabs(bounds.top - bounds.bottom), scale)) {
    error = "Can't get an export scale";
    return false;
  }
  uint32_t res = 0, fileRes = 0;
  // Has to come before AddBleedAndPadding, which reads "resolution" from the item, and before the
  // size check, which uses res.
  RasterPixelSize(item, scale, bounds, res, fileRes);
  // Margins are drawn in unscaled document points: at scale 2 the factor is 0.5 and a margin of 10
  // is drawn as 5. With "padFirst" they are drawn at full size and scale with the art.
  const double factor = padFirst ? 1.0 : 1.0 / scale;
  bool pixelPerfect = false;
  if (ReadField(item, "pixelPerfect", &pixelPerfect) && pixelPerfect) MakeArtPixelPerfect(item);
  if (!AddBleedAndPadding(item, bounds, factor, rasterArea)) {
    error = "Can't add a clipping";
    return false;
  }
  // Refused here, before the host is asked to rasterize it.
  int64_t width = 0, height = 0;
  if (!RasterAreaFits(rasterArea, res, width, height)) {
    error = "Raster area too large: " + PixelCount(width, height);
    return false;
  }
  return true;
}
