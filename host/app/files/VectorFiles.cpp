#include "files/VectorFiles.h"

#include <cmath>

namespace hostapp {

double PageWidth(const AIRealRect& page) { return std::fabs(page.right - page.left); }
double PageHeight(const AIRealRect& page) { return std::fabs(page.top - page.bottom); }

void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page) {
  // The page's top left corner at the origin, y growing downwards.
  cairo_save(cr);
  cairo_translate(cr, -page.left, page.top);
  cairo_scale(cr, 1, -1);
  (void)document;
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
