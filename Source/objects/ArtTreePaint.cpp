/*
 * Clears paint over a tree collected up front; an empty tree counts as success.
 */
#include "objects/ArtTreePaint.h"

#include "common/ArtCollection.h"
#include "paint/PaintServices.h"

bool ClearPaintOfArtTree(AIArtHandle art) {
  for (AIArtHandle member : CollectArtTree(art)) {
    if (!ClearArtPaint(member)) return false;
  }
  return true;
}
