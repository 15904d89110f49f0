#pragma once
// Undo records of a document's paint (swatches, custom colours, gradients,
// patterns, named graphic styles) and of its named text styles. A record is
// taken the first time a command changes any of them and swaps with the
// live lists on undo and redo, keeping every object's identity.
#include "model/Document.h"
#include "model/OwnedLists.h"

namespace hostapp {

struct PaintRecord {
  OwnedListState<Swatch> swatches;
  OwnedListState<Swatch> removedSwatches;
  OwnedListState<CustomColor> customColors;
  OwnedListState<NamedPaint> gradients;
  OwnedListState<Symbol> patterns;
  OwnedListState<NamedStyle> styles;
  // Objects made after the record was taken, while they are undone.
  OwnedList<Swatch> parkedSwatches;
  OwnedList<CustomColor> parkedCustomColors;
  OwnedList<NamedPaint> parkedGradients;
  OwnedList<Symbol> parkedPatterns;
  OwnedList<NamedStyle> parkedStyles;

  static PaintRecord Of(const Document& document);
  void SwapWith(Document& document);
};

struct TextStylesRecord {
  OwnedMapState<CharStyle> charStyles;
  OwnedMapState<ParaStyle> paraStyles;
  OwnedList<CharStyle> parkedCharStyles;
  OwnedList<ParaStyle> parkedParaStyles;

  static TextStylesRecord Of(const Document& document);
  void SwapWith(Document& document);
};

}  // namespace hostapp
