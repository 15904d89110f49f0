/*
 * Measures the art in a set and renders such a set into a new raster art object. Both calls first
 * turn the set into a list of live art. Rasterize then settles the pixel model, the document and
 * the place in the paint order, renders, and creates the art last, so each earlier failure leaves
 * the document without a new object.
 */
#include "suites/RasterizeSuite.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/Rect.h"
#include "model/ArtBounds.h"
#include "model/Document.h"
#include "model/ModelHandles.h"
#include "model/Placement.h"
#include "model/RasterPixels.h"
#include "render/Renderer.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The live art of a set; kStaleHandleErr for a set that is gone.
AIErr SetArt(AIArtSetHandle set, std::vector<const Art*>& art) {
  const ArtSet* s = App().Documents().Handles().artSets.Resolve(set);
  if (s == nullptr) return kStaleHandleErr;
  for (AIArtHandle member : s->members) {
    // Members that are no longer alive are skipped, so the list can come back empty together with
    // kNoErr.
    if (const Art* a = App().Documents().LiveArt(member)) art.push_back(a);
  }
  return kNoErr;
}

AIErr ComputeArtBounds(AIArtSetHandle set, AIRealRect* bounds, AIBoolean /*honorCropBox*/) {
  HOST_FAULT(kAIRasterizeSuite, "ComputeArtBounds");
  if (bounds == nullptr) return kBadParameterErr;
  std::vector<const Art*> art;
  if (AIErr error = SetArt(set, art)) return error;
  std::optional<AIRealRect> all;
  for (const Art* a : art) {
    const std::optional<AIRealRect> b = ArtBounds(*a, nullptr, StrokeBounds::Include);
    if (!b) continue;
    // Top is the larger value, so the union takes the highest top and the lowest bottom. Left,
    // top, right, bottom of 0, 10, 10, 0 and 5, 20, 15, 5 give 0, 20, 15, 0.
    all = all ? AIRealRect{std::min(all->left, b->left), std::max(all->top, b->top), std::max(all->right, b->right),
                           std::min(all->bottom, b->bottom)}
              : *b;
  }
  // An empty set, or one whose art has no bounds, is an error and leaves the output alone.
  if (!all) return kBadParameterErr;
  *bounds = *all;
  return kNoErr;
}

// Splits a requested type into the renderer's two separate settings, the colour model and whether
// there is an alpha channel.
struct TypeModel {
  AIRasterizeType type;
  render::PixelModel model;
  bool alpha;
};

constexpr TypeModel kTypes[] = {
    {kRasterizeRGB, render::PixelModel::RGB, false},   {kRasterizeCMYK, render::PixelModel::CMYK, false},
    {kRasterizeGrayscale, render::PixelModel::Gray, false}, {kRasterizeARGB, render::PixelModel::RGB, true},
    {kRasterizeACMYK, render::PixelModel::CMYK, true}, {kRasterizeAGrayscale, render::PixelModel::Gray, true},
};

// Null means the type has no row in the table, which Rasterize reports as kBadParameterErr.
const TypeModel* FindType(AIRasterizeType type) {
  for (const TypeModel& t : kTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

void LogRasterize(const AIRasterizeSettings& s, ai_int16 paintOrder) {
  char entry[160];
  // snprintf cuts an overlong entry to the buffer and still ends it with a null.
  std::snprintf(entry, sizeof entry, "Rasterize type %d resolution %g antialiasing %d options 0x%X spot %d order %d",
                static_cast<int>(s.type), s.resolution, static_cast<int>(s.antialiasing),
                static_cast<unsigned>(s.options), s.preserveSpotColors ? 1 : 0, static_cast<int>(paintOrder));
  App().Log(entry);
}

AIErr Rasterize(AIArtSetHandle set, const AIRasterizeSettings* settings, const AIRealRect* bounds,
                ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* raster, AIRasterizeProgressProc /*progress*/) {
  HOST_FAULT(kAIRasterizeSuite, "Rasterize");
  if (settings == nullptr || bounds == nullptr || raster == nullptr) return kBadParameterErr;
  // Logged before the set, the type and the place are checked, so calls refused for those still
  // show up.
  LogRasterize(*settings, paintOrder);
  std::vector<const Art*> art;
  if (AIErr error = SetArt(set, art)) return error;
  const TypeModel* type = FindType(settings->type);
  if (type == nullptr) return kBadParameterErr;

  Art* reference = nullptr;
  // The document comes from prep if given, else from the first live art of the set, else it is the
  // current one. A prep handle that is stale is an error and does not fall back.
  Document* document = App().Documents().Current();
  if (prep != nullptr) {
    reference = App().Documents().LiveArt(prep);
    if (reference == nullptr) return kStaleHandleErr;
    document = reference->document;
  } else if (!art.empty()) {
    document = art.front()->document;
  }
  if (document == nullptr) return kNoDocumentErr;
  Place place;
  // Resolved before rendering, so an impossible place is refused without the cost of a render.
  if (AIErr error = PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, Placing{kRasterArt}, place))) {
    return error;
  }

  render::RenderSettings render;
  render.model = type->model;
  render.alpha = type->alpha;
  render.antialias = settings->antialiasing != kRasterizeAntialiasNone;
  render.resolution = settings->resolution;
  render.area = *bounds;
  render::PixelImage image;
  if (render::RenderArt(art, render, image) != render::RenderError::None) return kBadParameterErr;

  Art& made = document->NewArt(kRasterArt, place);
  RasterData& data = *made.As<RasterData>();
  data.pixelWidth = image.width;
  data.pixelHeight = image.height;
  data.colorSpace = render::RasterColorSpaceOf(render);
  // The renderer delivers one byte per channel: four channels make 32 bits per pixel.
  data.bitsPerPixel = image.channels * 8;
  // Size of one pixel in document units. At resolution 144 it is 0.5, so an image 201 pixels wide
  // gets a box 100.5 wide. The box is anchored at the requested left and top, and its other sides
  // follow the pixel counts, not the requested right and bottom.
  const double pixel = 72 / settings->resolution;
  data.box = {bounds->left, bounds->top, bounds->left + image.width * pixel, bounds->top - image.height * pixel};
  data.pixels = std::make_shared<const std::vector<uint8_t>>(std::move(image.data));
  *raster = App().Documents().HandleOf(&made);
  return kNoErr;
}

const AIRasterizeSuite kSuite = {
    .ComputeArtBounds = ComputeArtBounds,
    .Rasterize = Rasterize,
};

}  // namespace

void PublishRasterizeSuite(SuiteRegistry& registry) {
  registry.Publish(kAIRasterizeSuite, kAIRasterizeSuiteVersion, &kSuite);
}

}  // namespace hostapp
