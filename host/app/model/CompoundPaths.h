#pragma once
// What a compound path takes in. As a real editor's make-compound does, a
// group or compound path put into a compound path gives it its paths and
// goes, handing its tags to the compound path; the paths keep their own.
// The same concept as the plug-in's Source/objects/CompoundPaths.h, which
// makes compound paths through the suites.
#include "model/Art.h"
#include "model/Placement.h"

namespace hostapp {

struct Document;

// Paths, and groups and compound paths holding nothing but those.
bool FitsCompoundPath(const Art& art);

// Moves the art to the place (resolved and allowed), taking a container
// apart when the place is inside a compound path. Answers the art that
// stands where the art went: the art itself, or the compound path.
Art& MoveArt(Document& document, Art& art, const Place& place);

// For art just put inside a compound path (a copy): the same taking apart.
Art& SettleInCompoundPath(Document& document, Art& art);

}  // namespace hostapp
