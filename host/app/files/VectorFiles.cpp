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

}  // namespace hostapp
