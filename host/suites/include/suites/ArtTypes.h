#pragma once
// Art type codes, user attribute bits and paint orders.
#include "suites/AITypes.h"

using ai_int16 = int16_t;

enum AIArtType : ai_int16 {
  kAnyArt = -1,  // matches every type in a matching specification
  kUnknownArt = 0,
  kGroupArt = 1,
  kPathArt = 2,
  kCompoundPathArt = 3,
  kPlacedArt = 7,
  kRasterArt = 9,
  kTextFrameArt = 12,
  kSymbolArt = 13,
  kMeshArt = 14,
  kPluginArt = 15,   // envelopes and other plug-in group art
  kForeignArt = 16,  // art the host holds but does not model further
};

enum AIArtUserAttr : ai_int32 {
  kArtSelected = 0x1,
  kArtLocked = 0x2,
  kArtHidden = 0x4,
  kArtFullySelected = 0x8,  // matching only: the art and everything inside it selected
  kArtIsClipMask = 0x1000,
  kArtIsTextWrap = 0x10000,
};

enum AIPaintOrder : ai_int16 {
  kPlaceAbove = 1,        // above the reference art
  kPlaceBelow = 2,        // below it
  kPlaceInsideOnTop = 3,  // inside it, frontmost child
  kPlaceInsideOnBottom = 4,
  kPlaceAboveAll = 5,  // the top of the reference's top-level layer, or of the current layer
  kPlaceBelowAll = 6,  // the bottom of it
};
