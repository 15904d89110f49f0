#pragma once
// The vector formats the save-a-copy action writes besides the native one:
// PDF (a page per artboard), EPS and SVG (the first artboard), drawn with
// cairo. Each answers kBadParameterErr for a document without artboards and
// kCantHappenErr when the file can't be written.
#include <string>

#include <cairo.h>

#include "actions/ActionParams.h"
#include "model/Document.h"

namespace hostapp {

AIErr WritePdfCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);
AIErr WriteEpsCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);
AIErr WriteSvgCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters);

// Draws what of the document lies on `page` (document coordinates, y up)
// onto a page of the page's size whose top left corner is cairo's origin.
void DrawDocumentPage(cairo_t* cr, const Document& document, const AIRealRect& page);

// Draws the page as the surface's only page, finishes and destroys the
// surface; false when cairo failed.
bool DrawSinglePage(cairo_surface_t* surface, const Document& document, const AIRealRect& page);

double PageWidth(const AIRealRect& page);
double PageHeight(const AIRealRect& page);

}  // namespace hostapp
