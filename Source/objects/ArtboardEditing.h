#pragma once
// Artboard changes that take the art lying on an artboard along.
#include <string>

#include "common/ArtCollection.h"
#include "objects/ArtboardSpec.h"

// Applies the record to artboard `index` and stores it. With
// includeArtwork the art on the old rectangle moves by the change of the
// artboard's centre; with selectArtwork it is selected; with activate the
// artboard becomes the active one.
bool EditArtboard(ArtboardSpec spec, ai_int32 index, bool includeArtwork, bool activate, bool selectArtwork);

// Where a new artboard next to `source` goes: at the source's height, the
// gap to the right of the rightmost artboard in the source's row band.
bool NewArtboardRect(const ai::ArtboardList& artboards, const ai::ArtboardProperties& source, AIReal gap,
                     AIRealRect& rect);

// Moves (or, duplicating, copies) the art of the list lying on `rect` by
// (dx, dy). Moved art leaves the list so that no later artboard takes it
// along again. Answers the copies.
ArtList MoveArtWithArtboard(ArtList& list, const AIRealRect& rect, AIReal dx, AIReal dy, bool duplicate);

// "name n".
std::string MakeNumberedName(const std::string& name, int64_t number);

// Top-level art as an ordered list.
ArtList TopLevelArtList();
