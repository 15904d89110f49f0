#include "objects/ArtTreePaint.h"

#include "paint/PaintServices.h"
#include "tags/ArtCollection.h"

bool ClearPaintOfArtTree(AIArtHandle art) {
  for (AIArtHandle member : CollectArtTree(art)) {
    if (!ClearArtPaint(member)) return false;
  }
  return true;
}
