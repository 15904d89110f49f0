#pragma once
// Combining art with the host's pathfinder.
#include <cstdint>
#include <string>

#include "suites/PathfinderSuite.h"
#include "common/ArtCollection.h"

// The message record of every host pathfinder call.
AIPathfinderOptions PathfinderOptions(int32_t flags, int64_t a, int64_t b, int64_t c);

// The art of the document, in document order, that is not in `before`.
ArtList CollectNewlySelectedArt(const ArtList& before);

// The result of the mode's operation on the art, carrying the union of the
// art's tags, or null with (on some failures) an error text. An unknown
// mode answers "Invalid mode" before anything changes.
AIArtHandle CombineArt(ArtList art, const std::string& mode, std::string& error);
