/*
 * Selecting and removing both run the same filter first and act on its result, so the list is
 * measured before anything changes.
 */
#include "objects/ArtInRect.h"

#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/RectMath.h"

ArtList FilterArtInsideRect(const ArtList& list, const AIRealRect& rect) {
  ArtList inside;
  for (AIArtHandle art : list) {
    AIRealRect bounds;
    if (!GetArtBoundsOf(art, false, bounds)) continue;
    const AIRealPoint centre = RectCenter(bounds);
    if (sAIRealMath->AIRealPointInRect(&centre, &rect)) inside.push_back(art);
  }
  return inside;
}

void SelectArtInRect(const ArtList& list, const AIRealRect& rect) {
  // Passing the list through a set means art listed twice is selected once.
  const ArtSet unique(list.begin(), list.end());
  for (AIArtHandle art : FilterArtInsideRect(ArtList(unique.begin(), unique.end()), rect)) SelectArtDeep(art);
}

void RemoveArtInRect(const ArtList& list, const AIRealRect& rect) {
  for (AIArtHandle art : FilterArtInsideRect(list, rect)) sAIArt->DisposeArt(art);
}
