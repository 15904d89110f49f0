#pragma once
// Art that lies on a rectangle: the centre of its bounds without stroke is
// inside it, however far the art sticks out.
#include "common/ArtCollection.h"
#include "tags/ArtSelection.h"

// The art of the list inside the rectangle, in list order; art that
// doesn't measure is left out.
ArtList FilterArtInsideRect(const ArtList& list, const AIRealRect& rect);

// Selects (deeply) each art of the list that lies inside the rectangle.
void SelectArtInRect(const ArtList& list, const AIRealRect& rect);

// Disposes each art of the list that lies inside the rectangle.
void RemoveArtInRect(const ArtList& list, const AIRealRect& rect);
