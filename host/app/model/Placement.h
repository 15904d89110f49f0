#pragma once
// Where new or moved art goes for a paint order and a reference art, and
// which places the host refuses.
#include "model/Art.h"
#include "suites/ArtSuite.h"

namespace hostapp {

// In front of `before` inside `container`; at the back when `before` is null.
struct Place {
  Art* container = nullptr;
  Art* before = nullptr;
};

enum class PlaceError { None, NotAllowed, Locked };

// The host's answer: kBadParameterErr for a place not allowed,
// kArtLockedErr for one in a locked layer.
AIErr PlaceErrorCode(PlaceError error);

// What is to be placed.
struct Placing {
  AIArtType type = kGroupArt;
  bool layerGroup = false;
  const Art* art = nullptr;  // the art being moved, which may not go inside itself
  const Art* tree = nullptr;  // the art (or copy source) whose contents a compound path checks
};

// Orders 1-4 need `prep`; orders 5 and 6 put art at the top or bottom of
// the top-level layer holding `prep` (the current layer without one) and
// layer groups at the top or bottom of the layer list. `document` is the
// one `prep` lies in, else the current one.
PlaceError ResolvePlace(Document& document, ai_int16 order, Art* prep, const Placing& placing, Place& place);

// Art may go into top-level layer lists (layer groups only), layer groups
// (anything), groups (anything but layer groups) and compound paths (paths,
// and groups and compound paths of paths, which they take apart).
bool ContainerAccepts(const Art& container, const Placing& placing);
// A container in a locked layer (at any level) takes no art.
bool InLockedLayer(const Art& container);

// Where new art without a reference goes: inside the insertion point on
// top when it is a layer group, else above it; without one, on top of the
// current layer.
PlaceError InsertionPlace(Document& document, const Placing& placing, Place& place);

Place AtFront(Art& container);
Place AtBack(Art& container);

}  // namespace hostapp
