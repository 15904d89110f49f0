#pragma once
// The vector formats the save-a-copy action writes besides the native one:
// PDF (a page per artboard), EPS and SVG (one page holding every artboard),
// drawn with cairo. Each answers kBadParameterErr for a document without
// artboards and kCantHappenErr when the file can't be written.
#include <string>
#include <vector>

#include <cairo.h>

#include "actions/ActionParams.h"
#include "model/Document.h"

namespace hostapp {

AIErr WritePdfCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);
AIErr WriteEpsCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);
AIErr WriteSvgCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);

// Draws what of the document lies on `page` (document coordinates, y up)
// onto a page of the page's size whose top left corner is cairo's origin;
// with `shown`, only what lies inside one of those rectangles.
void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page);
void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page,
                      const std::vector<AIRealRect>& shown);

// The page of the single-page formats: the box around every artboard.
AIRealRect SinglePageBox(const Document& document);

// Draws SinglePageBox as the surface's only page, each artboard's art in its
// place and nothing between them, then finishes and destroys the surface;
// false when cairo failed.
bool DrawSinglePage(cairo_surface_t* surface, const Document& document);

double PageWidth(const AIRealRect& page);
double PageHeight(const AIRealRect& page);

}  // namespace hostapp
