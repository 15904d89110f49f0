/*
 * Draws listed art or a whole document into an interleaved byte image. RenderArt and
 * RenderDocument each hand Render a callback that draws everything once; Render checks the
 * settings, sizes the image and runs the callback for each pass of the colour model on one shared
 * cairo surface. After each pass TakePass copies the pixels out, so the next pass can paint over
 * them. The first pass appends the rows that later passes write into, so their order matters. When
 * a check fails, the output image is left untouched.
 */
#include "render/Renderer.h"

#include <cairo.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "model/ArtTree.h"
#include "model/Document.h"
#include "model/RasterPixels.h"
#include "render/DrawArt.h"

namespace hostapp::render {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Large pixel buffers in huge pages where the system allows: a raster of
// millions of pixels otherwise spends longer faulting in small pages than
// being drawn. Advice only; nothing depends on it being taken.
void AdviseHugePages(void* data, size_t bytes) {
  // The range is narrowed to the whole 2 MiB pages inside the buffer, the start rounded up and the
  // end down, so neighbouring allocations are not covered. A buffer that holds no whole page gives
  // an end at or before the start and is skipped.
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// An ARGB32 surface over a buffer of its own. Its pixels start undefined:
// every pass paints the paper over all of them first.
class Surface {
 public:
  Surface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (stride > 0 && bytes > 0) {
      // aligned_alloc wants a size that is a multiple of the alignment, so 5 MiB of pixels asks
      // for 6 MiB.
      data_ = static_cast<unsigned char*>(std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage));
    }
    if (data_ != nullptr) {
      AdviseHugePages(data_, bytes);
      surface_ = cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_ARGB32, width, height, stride);
    } else {
      // Without a buffer cairo allocates the pixels itself, or returns an error surface that ok()
      // reports.
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
  }
  ~Surface() {
    // Cairo may use the buffer until the surface is gone, so the surface goes first. data_ is null
    // when cairo owns the pixels, and free ignores null.
    cairo_surface_destroy(surface_);
    std::free(data_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  cairo_surface_t* get() const { return surface_; }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

 private:
  unsigned char* data_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
};

class Context {
 public:
  explicit Context(cairo_surface_t* surface) : cr_(cairo_create(surface)) {}
  ~Context() { cairo_destroy(cr_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  cairo_t* get() const { return cr_; }

 private:
  cairo_t* cr_;
};

// The ink doubles as a channel index in TakePass: 3 puts black after the three colour inks, and 0
// is the one colour channel of a grey image.
std::vector<Pass> PassesOf(PixelModel model) {
  if (model == PixelModel::CMYK) {
    return {{model, kCmyInks}, {model, 3}};
  }
  return {{model, 0}};
}

int ColorChannels(PixelModel model) { return model == PixelModel::CMYK ? 4 : model == PixelModel::RGB ? 3 : 1; }

// Back to front: art further back in the document first; art inside other
// listed art goes with it.
std::vector<const Art*> DrawingOrder(std::span<const Art* const> art) {
  const std::unordered_set<const Art*> listed(art.begin(), art.end());
  std::unordered_set<const Art*> seen;
  std::vector<const Art*> kept;
  for (const Art* a : art) {
    if (a == nullptr || !seen.insert(a).second) continue;
    bool inside = false;
    // A listed ancestor at any height draws this art as part of its own subtree, so keeping it
    // here would draw it twice.
    for (const Art* up = a->parent; up != nullptr && !inside; up = up->parent) inside = listed.count(up) != 0;
    if (!inside) kept.push_back(a);
  }
  std::unordered_map<const Art*, size_t> place;
  std::vector<const Document*> documents;
  for (const Art* a : kept) {
    if (a->document != nullptr && std::find(documents.begin(), documents.end(), a->document) == documents.end()) {
      documents.push_back(a->document);
    }
  }
  // Within one document only the part of the tree holding the art is
  // walked; its order there is the document's.
  const Art* holder = documents.size() == 1 ? CommonAncestor(std::span<const Art* const>(kept)) : nullptr;
  if (holder != nullptr) {
    size_t index = 0;
    ForEachInSubtree(*holder, [&](const Art& a) { place[&a] = index++; });
  }
  for (const Document* d : holder != nullptr ? std::vector<const Document*>{} : documents) {
    size_t index = 0;
    for (const Art* a : DocumentOrder(*d)) place[a] = index++;
  }
  std::stable_sort(kept.begin(), kept.end(), [&](const Art* x, const Art* y) {
    const auto px = place.find(x);
    const auto py = place.find(y);
    if (px == place.end() || py == place.end()) return false;
    // Document order has the front first, so a higher place lies further back and is drawn
    // earlier: places 2, 7 and 4 are drawn as 7, 4, 2.
    return px->second > py->second;
  });
  return kept;
}

uint8_t Unpremultiplied(uint32_t value, uint32_t alpha) {
  if (alpha == 255) return static_cast<uint8_t>(value);
  if (alpha == 0) return 0;
  // Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) / 128 =
  // 128. The cap keeps a value above its alpha from wrapping round the byte.
  return static_cast<uint8_t>(std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha));
}

// Moves one pass's pixels into the image: RGB and the cyan, magenta and
// yellow pass all three channels, grey and black their own; the alpha with
// the first pass. The first pass appends
// whole rows (a row at a time, so the image is written once, not zeroed
// first); later passes fill their channel in place.
void TakePass(cairo_surface_t* surface, const Pass& pass, bool first, bool alpha, PixelImage& out) {
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int channels = out.channels;
  const int colorStart = alpha ? 1 : 0;
  const size_t rowBytes = static_cast<size_t>(out.width) * static_cast<size_t>(channels);
  std::vector<uint8_t> firstRow(first ? rowBytes : 0);
  for (int y = 0; y < out.height; ++y) {
    // An ARGB32 pixel is a native-endian word with alpha in the top byte, then red, green and
    // blue, so the shifts below hold on either byte order. Rows are stepped by cairo's stride, not
    // by the width.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    uint8_t* pixel = first ? firstRow.data() : out.data.data() + static_cast<size_t>(y) * rowBytes;
    uint8_t* const rowStart = pixel;
    const bool threeChannels = pass.model == PixelModel::RGB || pass.ink == kCmyInks;
    if (!alpha && threeChannels) {
      // Opaque paper: nothing to un-premultiply.
      for (int x = 0; x < out.width; ++x, pixel += channels) {
        const uint32_t px = row[x];
        pixel[0] = static_cast<uint8_t>(px >> 16);
        pixel[1] = static_cast<uint8_t>(px >> 8);
        pixel[2] = static_cast<uint8_t>(px);
      }
    } else if (!alpha) {
      // Opaque paper, one ink or grey: the pass's red is the channel.
      for (int x = 0; x < out.width; ++x, pixel += channels) pixel[pass.ink] = static_cast<uint8_t>(row[x] >> 16);
    } else {
      for (int x = 0; x < out.width; ++x, pixel += channels) {
        const uint32_t px = row[x];
        const uint32_t a = px >> 24;
        if (alpha && first) pixel[0] = static_cast<uint8_t>(a);
        if (threeChannels) {
          pixel[colorStart] = Unpremultiplied((px >> 16) & 0xFF, a);
          pixel[colorStart + 1] = Unpremultiplied((px >> 8) & 0xFF, a);
          pixel[colorStart + 2] = Unpremultiplied(px & 0xFF, a);
        } else {
          pixel[colorStart + pass.ink] = Unpremultiplied((px >> 16) & 0xFF, a);
        }
      }
    }
    if (first) out.data.insert(out.data.end(), rowStart, rowStart + rowBytes);
  }
}

template <typename DrawAll>
RenderError Render(const Document* document, const RenderSettings& settings, PixelImage& out, DrawAll&& drawAll) {
  if (!std::isfinite(settings.resolution) || !(settings.resolution > 0)) return RenderError::BadResolution;
  const AIRealRect& area = settings.area;
  const double width = area.right - area.left;
  const double height = area.top - area.bottom;
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) {
    return RenderError::EmptyArea;
  }
  const PixelSize size = PixelSizeOf(area, settings.resolution);
  if (size.width <= 0 || size.height <= 0) return RenderError::EmptyArea;
  // The sides are tested first, so the product of two values up to 32767 cannot overflow, and both
  // fit cairo's int sizes.
  if (size.width > kMaxRasterSide || size.height > kMaxRasterSide || size.width * size.height > kMaxRasterPixels) {
    return RenderError::TooLarge;
  }
  Surface surface(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!surface.ok()) return RenderError::NoSurface;
  out.width = static_cast<int>(size.width);
  out.height = static_cast<int>(size.height);
  out.channels = ColorChannels(settings.model) + (settings.alpha ? 1 : 0);
  // Old storage is released and the full size reserved up front, so the first pass's appends do
  // not reallocate and the page advice comes before the memory is written.
  out.data.clear();
  out.data.shrink_to_fit();
  const size_t bytes = static_cast<size_t>(out.width) * out.height * out.channels;
  out.data.reserve(bytes);
  AdviseHugePages(out.data.data(), bytes);
  const double scale = settings.resolution / 72;
  bool first = true;
  for (const Pass& pass : PassesOf(settings.model)) {
    // A fresh context per pass drops the transform, operator and source the last pass left, while
    // the surface stays the same.
    Context cr(surface.get());
    if (settings.alpha) {
      // CLEAR makes every pixel transparent, and SOURCE below replaces instead of blending, so
      // nothing of the previous pass or of the undefined start shows through.
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    } else {
      const PassRgb paper = PaperOf(pass);
      cairo_set_source_rgb(cr.get(), paper.r, paper.g, paper.b);
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    }
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr.get(), settings.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // Points become pixels with y turned downwards and the area's top left at (0, 0). At 144 ppi
    // the scale is 2, so a point 10 to the right of left and 5 below top lands on (20, 10).
    cairo_scale(cr.get(), scale, -scale);
    cairo_translate(cr.get(), -area.left, -area.top);
    drawAll(DrawContext{cr.get(), document, pass, settings.antialias});
    TakePass(surface.get(), pass, first, settings.alpha, out);
    first = false;
  }
  return RenderError::None;
}

}  // namespace

PixelSize PixelSizeOf(const AIRealRect& area, double resolution) {
  const double width = std::abs(area.right - area.left) * resolution / 72;
  const double height = std::abs(area.top - area.bottom) * resolution / 72;
  constexpr double kFar = 1e15;  // past any budget, and still an integer
  return {static_cast<int64_t>(std::llround(std::min(width, kFar))),
          static_cast<int64_t>(std::llround(std::min(height, kFar)))};
}

RenderError RenderArt(std::span<const Art* const> art, const RenderSettings& settings, PixelImage& out) {
  const std::vector<const Art*> order = DrawingOrder(art);
  const Document* document = nullptr;
  // The first document found serves all of the listed art; it stays null when none of the art has
  // one.
  for (const Art* a : order) document = document != nullptr ? document : a->document;
  return Render(document, settings, out, [&](const DrawContext& context) {
    for (const Art* a : order) DrawArtTree(context, *a);
  });
}

RenderError RenderDocument(const Document& document, const RenderSettings& settings, PixelImage& out) {
  return Render(&document, settings, out, [&](const DrawContext& context) {
    std::vector<const Art*> layers;
    for (const auto& layerGroup : document.root->children) layers.push_back(layerGroup.get());
    // Children are stored front first, so the reverse walk draws the bottom layer first.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) DrawArtTree(context, **it);
  });
}

int32_t RasterColorSpaceOf(const RenderSettings& settings) {
  const int32_t base = settings.model == PixelModel::CMYK ? kRasterCMYK
                       : settings.model == PixelModel::RGB ? kRasterRGB
                                                           : kRasterGray;
  return settings.alpha ? base | kRasterAlphaFlag : base;
}

}  // namespace hostapp::render
