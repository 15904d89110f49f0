/*
 * Captures a document's paint lists and text styles, and exchanges them with the live ones. Of
 * copies the order and values of each list; SwapWith rebuilds the lists from the record and leaves
 * the previous state in it, so calling it again reverses the step. Objects the rebuilt lists don't
 * use wait in the parked lists until a later swap.
 */
#include "model/PaintRecord.h"

namespace hostapp {
namespace {

template <class T>
void SwapList(OwnedList<T>& live, OwnedListState<T>& recorded, OwnedList<T>& parked) {
  // Taken first, because Take empties the live list.
  OwnedListState<T> now = StateOf(live);
  OwnedPool<T> pool;
  pool.Take(live);
  // Parked objects join the pool so a redo finds them: with A recorded and A, B live, the undo
  // parks B, and the redo puts that same B back.
  pool.Take(parked);
  pool.Give(live, recorded);
  pool.Park(parked);
  recorded = std::move(now);
}

}  // namespace

PaintRecord PaintRecord::Of(const Document& document) {
  PaintRecord record;
  record.swatches = StateOf(document.paint.swatches.swatches);
  record.removedSwatches = StateOf(document.paint.swatches.removed);
  record.customColors = StateOf(document.paint.customColors);
  record.gradients = StateOf(document.paint.gradients);
  record.patterns = StateOf(document.patterns);
  record.styles = StateOf(document.styles);
  return record;
}

void PaintRecord::SwapWith(Document& document) {
  // A swatch may have moved between the list and its removed list, so both
  // are rebuilt from one pool.
  SwatchList& list = document.paint.swatches;
  // Both states are read before either list is emptied into the pool.
  OwnedListState<Swatch> nowSwatches = StateOf(list.swatches);
  OwnedListState<Swatch> nowRemoved = StateOf(list.removed);
  OwnedPool<Swatch> pool;
  pool.Take(list.swatches);
  pool.Take(list.removed);
  pool.Take(parkedSwatches);
  pool.Give(list.swatches, swatches);
  pool.Give(list.removed, removedSwatches);
  // Parking comes after both lists are filled, so only swatches that neither of them claimed are
  // left.
  pool.Park(parkedSwatches);
  swatches = std::move(nowSwatches);
  removedSwatches = std::move(nowRemoved);

  SwapList(document.paint.customColors, customColors, parkedCustomColors);
  SwapList(document.paint.gradients, gradients, parkedGradients);
  SwapList(document.patterns, patterns, parkedPatterns);
  SwapList(document.styles, styles, parkedStyles);
}

TextStylesRecord TextStylesRecord::Of(const Document& document) {
  TextStylesRecord record;
  record.charStyles = StateOf(document.textResources.charStyles);
  record.paraStyles = StateOf(document.textResources.paraStyles);
  return record;
}

void TextStylesRecord::SwapWith(Document& document) {
  TextResources& resources = document.textResources;
  SwapOwnedMap(resources.charStyles, charStyles, parkedCharStyles);
  SwapOwnedMap(resources.paraStyles, paraStyles, parkedParaStyles);
  ++resources.version;  // text using the styles lays out again
}

}  // namespace hostapp
