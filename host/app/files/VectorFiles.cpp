#include "files/VectorFiles.h"

#include <cmath>

#include "render/DrawArt.h"

namespace hostapp {

double PageWidth(const AIRealRect& page) { return std::fabs(page.right - page.left); }
double PageHeight(const AIRealRect& page) { return std::fabs(page.top - page.bottom); }

void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page) {
  // The page's top left corner at the origin, y growing downwards.
  cairo_save(cr);
  cairo_translate(cr, -page.left, page.top);
  cairo_scale(cr, 1, -1);
  cairo_rectangle(cr, std::fmin(page.left, page.right), std::fmin(page.top, page.bottom), PageWidth(page),
                  PageHeight(page));
  cairo_clip(cr);
  // One RGB pass: every colour in the host's RGB, text kept as text.
  render::DrawContext context{cr, &document, render::Pass{render::PixelModel::RGB, 0}};
  context.textAsGlyphs = true;
  render::DrawDocumentLayers(context, document);
  cairo_restore(cr);
}

bool DrawSinglePage(cairo_surface_t* surface, const Document& document, const AIRealRect& page) {
  cairo_t* cr = cairo_create(surface);
  DrawDocumentPage(cr, document, page);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn;
}

}  // namespace hostapp
