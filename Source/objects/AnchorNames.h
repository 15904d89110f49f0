#pragma once
// The words payloads use for points on a rectangle, for alignments and for
// paint orders. Nothing here talks to the host.
#include <cstdint>
#include <string>

#include "suites/AITypes.h"

// Anchor names are compared after upper-casing ASCII letters. In mode
// "move" (exact text) the document-origin names and unknown names give the
// top-left corner; in any other mode the document origin gives (0, 0) and
// unknown names the centre.
AIRealPoint AnchorPoint(const AIRealRect& rect, const std::string& name, const std::string& mode);

// Alignment codes 0..8, column-major: code / 3 the column (left, centre,
// right), code % 3 the row (top, middle, bottom); 4 for any other name.
uint32_t AlignmentFromName(const std::string& name);

// Host paint orders 1..6 for "above" … "belowAll" (exact); 0 otherwise.
int16_t PaintOrderFromName(const std::string& word);

// The point (each −1, 0 or 1) that a name gives in mode "move" on the
// rectangle left −1, top 1, right 1, bottom −1.
AIRealPoint AnchorDirection(const std::string& name);

// The axes an anchor name points along: "h" for the middles of the left and
// right sides, "v" for the centres of the top and bottom, "hv" for the
// centre, the corners and unknown names.
std::string DirectionOfAnchor(const std::string& name);
