/*
 * Draws a document's page through cairo, turning y-up document coordinates into a y-down page. For
 * single-page output the box around the artboards becomes the page and each artboard a clip
 * rectangle, and both go to DrawDocumentPage. DrawSinglePage then finishes the surface and reads
 * its status.
 */
#include "files/VectorFiles.h"

#include <cmath>

#include "render/DrawArt.h"

namespace hostapp {

double PageWidth(const AIRealRect& page) { return std::fabs(page.right - page.left); }
double PageHeight(const AIRealRect& page) { return std::fabs(page.top - page.bottom); }

void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page) {
  DrawDocumentPage(cr, document, page, {page});
}

void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page,
                      const std::vector<AIRealRect>& shown) {
  // The page's top left corner at the origin, y growing downwards.
  cairo_save(cr);
  cairo_translate(cr, -page.left, page.top);
  // Together with the translation this maps (x, y) to (x - left, top - y): with left 100 and top
  // 700, the point (150, 650) lands at (50, 50).
  cairo_scale(cr, 1, -1);
  // Rectangles of one winding: the clip is their union.
  for (const AIRealRect& r : shown) {
    cairo_rectangle(cr, std::fmin(r.left, r.right), std::fmin(r.top, r.bottom), PageWidth(r), PageHeight(r));
  }
  cairo_clip(cr);
  // One RGB pass: every colour in the host's RGB, text kept as text.
  render::DrawContext context{cr, &document, render::Pass{render::PixelModel::RGB, 0}};
  context.textAsGlyphs = true;
  render::DrawDocumentLayers(context, document);
  cairo_restore(cr);
}

AIRealRect SinglePageBox(const Document& document) {
  // Taking the front needs at least one artboard. Its edges may be swapped here, as the loop
  // visits it again and orders them.
  AIRealRect box = document.artboards.front().bounds;
  for (const Artboard& artboard : document.artboards) {
    const AIRealRect& r = artboard.bounds;
    box.left = std::fmin(box.left, std::fmin(r.left, r.right));
    box.right = std::fmax(box.right, std::fmax(r.left, r.right));
    box.top = std::fmax(box.top, std::fmax(r.top, r.bottom));
    box.bottom = std::fmin(box.bottom, std::fmin(r.top, r.bottom));
  }
  return box;
}

bool DrawSinglePage(cairo_surface_t* surface, const Document& document) {
  std::vector<AIRealRect> shown;
  for (const Artboard& artboard : document.artboards) shown.push_back(artboard.bounds);
  cairo_t* cr = cairo_create(surface);
  DrawDocumentPage(cr, document, SinglePageBox(document), shown);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  // Finishing writes out what is still pending, so the status covers those errors too; it has to
  // be read before the surface is destroyed.
  const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn;
}

}  // namespace hostapp
