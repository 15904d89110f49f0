#pragma once
// One drawing pass of an art tree onto a cairo context whose user space is
// the document's (points, y up).
#include <cairo.h>

#include "model/Art.h"
#include "render/PassColor.h"

namespace hostapp::render {

struct DrawContext {
  cairo_t* cr = nullptr;
  const Document* document = nullptr;  // for custom colours and symbols; may be null
  Pass pass;
  bool antialias = true;
  // Vector surfaces: text as glyphs of its fonts, which the file keeps as
  // text; else as filled outlines.
  bool textAsGlyphs = false;
  // Symbol instances and placed files this pass is inside of.
  int referenceDepth = 0;
};

void DrawArtTree(const DrawContext& context, const Art& art);
// Every visible layer of the document, the bottom one first.
void DrawDocumentLayers(const DrawContext& context, const Document& document);

// The hook placed art is drawn through (see Renderer.h).
const PlacedContent& CurrentPlacedContent();

}  // namespace hostapp::render
