/*
 * Draws art into a cairo image and returns it as one grey byte per pixel. RasterizeFilledArt
 * prepares white paper and the mapping from points to pixels, then hands each item to Draw in list
 * order, so later items cover earlier ones. Draw descends through groups and passes paths to
 * FillArea, which takes the outline from the art's area and the grey from its first visible fill.
 * The cairo context carries the mapping from one to the next, so it must be set before drawing.
 */
#include "ArtRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "geometry/Polygons.h"
#include "model/ArtAreas.h"
#include "model/ArtStyle.h"

namespace testing_support {
namespace {

// The grey level of a process colour, 0 black … 1 white; white for the
// kinds a test has no use for.
double Lightness(const hostapp::Color& color) {
  using hostapp::ColorKind;
  const auto& v = color.values;
  switch (color.kind) {
    case ColorKind::Gray:
      return 1 - v[0];
    case ColorKind::Three:
      return 0.299 * v[0] + 0.587 * v[1] + 0.114 * v[2];
    case ColorKind::Four:
      // Each light channel is (1 - ink) * (1 - black): {0, 1, 1, 0} gives 0.299, and full black
      // gives 0.
      return 0.299 * (1 - v[0]) * (1 - v[3]) + 0.587 * (1 - v[1]) * (1 - v[3]) + 0.114 * (1 - v[2]) * (1 - v[3]);
    default:
      return 1;
  }
}

const hostapp::PaintField* FirstFill(const hostapp::ArtStyle& style) {
  for (const auto& field : style.paintFields) {
    if (field.IsFill() && field.visible) return &field;
  }
  return nullptr;
}

void FillArea(cairo_t* cr, const hostapp::Art& art) {
  const auto area = hostapp::AreaOfArt(art);
  const hostapp::StyleRef paint = hostapp::PaintOfArt(art);
  const hostapp::PaintField* fill = paint ? FirstFill(*paint) : nullptr;
  if (!area || fill == nullptr || fill->fill.color.kind == hostapp::ColorKind::None) return;
  // A clean region: holes run against their outer contours.
  for (const auto& contour : hostapp::geometry::Contours(*area)) {
    for (size_t i = 0; i < contour.size(); ++i) {
      (i == 0 ? cairo_move_to : cairo_line_to)(cr, contour[i].x, contour[i].y);
    }
    cairo_close_path(cr);
  }
  const double level = Lightness(fill->fill.color);
  cairo_set_source_rgb(cr, level, level, level);
  // A hole cancels the winding of the contour around it, so its count is zero and it stays
  // unpainted.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

void Draw(cairo_t* cr, const hostapp::Art& art) {
  // Returning before the switch also leaves out everything inside a hidden group.
  if (art.Has(kArtHidden)) return;
  switch (art.type) {
    case kGroupArt: {
      std::vector<const hostapp::Art*> children;
      for (const auto& child : art.children) children.push_back(child.get());
      // Children run front to back: paint the back first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) Draw(cr, **it);
      break;
    }
    case kPathArt:
    case kCompoundPathArt:
      FillArea(cr, art);
      break;
    default:
      break;
  }
}

}  // namespace

GrayImage RasterizeFilledArt(const std::vector<const hostapp::Art*>& art, const AIRealRect& area,
                             double pixelsPerPoint) {
  GrayImage image;
  image.width = static_cast<int>(std::lround((area.right - area.left) * pixelsPerPoint));
  image.height = static_cast<int>(std::lround((area.top - area.bottom) * pixelsPerPoint));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Document points, y up, onto pixels, y down.
  cairo_scale(cr, pixelsPerPoint, -pixelsPerPoint);
  // Cairo applies the last transform first: a point 3 below the top becomes -3, then 6 at 2 pixels
  // per point.
  cairo_translate(cr, -area.left, -area.top);
  for (const hostapp::Art* a : art) Draw(cr, *a);
  // Cairo requires pending drawing to be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows are stepped by cairo's stride, in bytes, not by the image width.
  const int stride = cairo_image_surface_get_stride(surface);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // RGB24 holds grey in every channel: take green.
      image.pixels[static_cast<size_t>(y) * image.width + x] = data[y * stride + x * 4 + 1];
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace testing_support
