#pragma once
// Clearing the paint of an art and of everything inside it.
#include "suites/ArtTypes.h"

// Every fill and stroke of the art and of all art inside it, in host order,
// set to colour none; false at the first art whose paint can't be cleared
// (the art after it keeps its paint).
bool ClearPaintOfArtTree(AIArtHandle art);
