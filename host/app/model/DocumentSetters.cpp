/*
 * Each setter reaches an Edit call before its write, because the undo record must copy the old
 * value; the other order would record the new one.
 */
#include "model/Document.h"

namespace hostapp {

void Document::SetName(Art& art, std::string name) {
  // A layer group's own name field stays untouched, and the layer is recorded instead of the art.
  if (art.IsLayerGroup()) {
    SetTitle(*art.layer, std::move(name));
    return;
  }
  Edit(art);
  art.name = std::move(name);
}

void Document::SetNote(Art& art, std::string note) {
  Edit(art);
  art.note = std::move(note);
}

void Document::SetTextWrap(Art& art, const TextWrap& wrap) {
  Edit(art);
  art.textWrap = wrap;
}

Dictionary& Document::DictionaryToWrite(Art& art) {
  // Recorded while the dictionary may still be missing, so undo can return the art to having none.
  Edit(art);
  if (!art.dictionary) art.dictionary = std::make_unique<Dictionary>();
  return *art.dictionary;
}

void Document::SetTitle(Layer& layer, std::string title) {
  Edit(layer);
  layer.title = std::move(title);
}

void Document::SetColor(Layer& layer, const LayerColor& color) {
  Edit(layer);
  layer.color = color;
}

void Document::SetFlag(Layer& layer, bool LayerContent::*flag, bool value) {
  Edit(layer);
  layer.*flag = value;
}

void Document::SetDimmedPercent(Layer& layer, double percent) {
  Edit(layer);
  layer.dimmedPercent = percent;
}

void Document::SetCurrentLayer(Layer& layer) {
  // The current layer is document content, so no layer is recorded here.
  EditContent();
  currentLayer = &layer;
}

void Document::SetInsertionPoint(Art* art) {
  EditContent();
  insertionPoint = art;
}

}  // namespace hostapp
