/*
 * Moves a document to another colour model by recolouring its swatches in place and giving
 * affected art new styles. ToColorModel decides and converts for a single colour;
 * ConvertDocumentColors applies it throughout.
 */
#include "color/DocumentColors.h"

#include "color/ColorConversion.h"
#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {

Color ToColorModel(const Color& color, int16_t model) {
  Color out = color;
  const auto& v = color.values;
  // Only the opposite process kind is converted, so a second pass with the same model finds
  // nothing to do.
  if (model == 2 && color.kind == ColorKind::Three) {
    out.kind = ColorKind::Four;
    out.values = color::RgbToCmyk(v[0], v[1], v[2]);
  } else if (model == 1 && color.kind == ColorKind::Four) {
    out.kind = ColorKind::Three;
    out.values = color::CmykToRgb(v[0], v[1], v[2], v[3]);
  }
  return out;
}

void ConvertDocumentColors(Document& document, int16_t model) {
  document.colorModel = model;
  // Other model values are recorded, but no colour is touched.
  if (model != 1 && model != 2) return;
  document.EditPaint();
  for (auto& swatch : document.paint.swatches.swatches) swatch->color = ToColorModel(swatch->color, model);
  WalkSubtree(*document.root, [&document, model](Art& art) {
    ArtStyle style = *art.style;
    bool changed = false;
    for (PaintField& field : style.paintFields) {
      Color& color = field.IsStroke() ? field.stroke.color : field.fill.color;
      const Color converted = ToColorModel(color, model);
      // Compared before the assignment below; art with no differing colour keeps its shared style
      // and is not edited.
      changed = changed || !(converted == color);
      color = converted;
    }
    if (!changed) return;
    document.Edit(art);
    art.style = std::make_shared<const ArtStyle>(std::move(style));
  });
}

}  // namespace hostapp
