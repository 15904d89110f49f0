#pragma once
// Queries for art of the current document in document order: a pre-order
// walk over the layers from the top layer down; in every container the
// container first, then its children front to back; sublayer groups where
// they sit.
#include "suites/ArtTypes.h"

constexpr const char* kAIMatchingArtSuite = "AI Matching Art Suite";
constexpr ai_int32 kAIMatchingArtSuiteVersion = 7;

// Art matches when its type is `type` (or `type` is kAnyArt) and
// (attributes & whichAttr) == attr.
struct AIMatchingArtSpec {
  ai_int16 type = kAnyArt;
  ai_int32 whichAttr = 0;
  ai_int32 attr = 0;
};

struct AIMatchingArtSuite {
  // Art of the current document matching any of the specifications, layer
  // groups included; for the selected specification {kAnyArt, 1, 1} the layer
  // groups that hold selected art match too. Writes a memory handle holding
  // an AIArtHandle array (free it with the MdMemory suite) and its count;
  // no matches give count 0 and a null handle. On failure the count stays
  // as it was.
  AIErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, ai_int16 numSpecs, AIArtHandle*** matches,
                          ai_int32* numMatches);
  // The same within one art: the art itself first, then its subtree.
  AIErr (*GetMatchingArtFromArt)(AIArtHandle art, const AIMatchingArtSpec* specs, ai_int16 numSpecs,
                                 AIArtHandle*** matches, ai_int32* numMatches);
  // Clears the selected bit of every art of the current document.
  AIErr (*DeselectAll)();
};
