#pragma once
// Draws art into pixels, as the host's rasterizer, its raster export and
// the command line's --render do: filled and stroked paths in their
// colours, compound paths by their fill rule, groups, clip groups, raster
// art, symbol instances, text as its outlines and placed art through a
// hook. Hidden art and art of hidden layers is not drawn; gradients and
// patterns paint nothing.
//
// Pixels come in the raster's own colour model: RGB in one pass, CMYK in
// two (cyan, magenta and yellow on the three channels, then black) and grey
// in one, source-over working on each channel alone, so a flat colour
// reads back exactly in that model.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "model/Art.h"

namespace hostapp {

struct Document;

namespace render {

enum class PixelModel : uint8_t { Gray, RGB, CMYK };

struct RenderSettings {
  PixelModel model = PixelModel::RGB;
  bool alpha = false;      // transparent paper and an alpha channel first; else white paper
  bool antialias = true;
  double resolution = 72;  // pixels per inch: a point is resolution / 72 pixels
  AIRealRect area;         // the document area drawn; its top left is pixel (0, 0)
};

// Row after row from the top, channels interleaved in the host's raster
// order (alpha first, not premultiplied): grey; RGB; CMYK.
struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> data;
};

// Each side of the area at the resolution, rounded with halves away from
// zero (1000 pt at 300 ppi: 4167 px).
struct PixelSize {
  int64_t width = 0;
  int64_t height = 0;
};
PixelSize PixelSizeOf(const AIRealRect& area, double resolution);

// The pixel budget of one raster.
constexpr int64_t kMaxRasterSide = 32767;
constexpr int64_t kMaxRasterPixels = int64_t{1} << 28;

enum class RenderError : uint8_t { None, BadResolution, EmptyArea, TooLarge, NoSurface };

// Draws the art (each with everything inside it; art inside other listed
// art is drawn once) in document stacking order.
RenderError RenderArt(std::span<const Art* const> art, const RenderSettings& settings, PixelImage& out);
// Every visible layer of the document.
RenderError RenderDocument(const Document& document, const RenderSettings& settings, PixelImage& out);

// The raster colour space (see model/RasterPixels.h) pixels of these
// settings have.
int32_t RasterColorSpaceOf(const RenderSettings& settings);

// What placed art shows: art in the coordinates of the placed box, drawn
// through the placed art's matrix; null draws nothing (a missing file).
// Whoever reads placed files sets it; none is set at first.
using PlacedContent = std::function<std::shared_ptr<const Art>(const Art& placed)>;
void SetPlacedContent(PlacedContent content);

}  // namespace render
}  // namespace hostapp
