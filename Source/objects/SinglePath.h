#pragma once
// Containers turned into one path, for art that serves as a frame.
#include <cstdint>

#include "common/ArtCollection.h"

// Disposes the group's children from index `from` to `to` (both included,
// counted from the frontmost, 0); false for from < 0 or from > to, or when
// a child can't be read (then nothing is disposed).
bool TrimGroupChildren(AIArtHandle group, int32_t from, int32_t to);

// A path is answered as it is; other art is united by the host's
// pathfinder in its layer and the union (the layer's frontmost art) is the
// answer. Whatever else the union added to the layer is disposed; so is
// everything it added when it fails, and the answer is then null.
AIArtHandle MergeIntoSinglePath(AIArtHandle art);
