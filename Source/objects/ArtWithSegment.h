#pragma once
// One art along one axis, as the distribute command sorts and shifts it.
#include <string>

#include "suites/AITypes.h"

struct ArtWithSegment {
  AIArtHandle art = nullptr;  // not owned
  AIReal start = 0;           // left (horizontal) or bottom (vertical) of the bounds
  AIReal end = 0;             // right or top
  AIReal anchor = 0;          // h or v of the art's anchor point, mode "move"

  // `ok` tells whether the bounds could be taken; the record is valid only
  // then.
  ArtWithSegment(AIArtHandle art, bool horizontal, const std::string& anchorName, bool& ok, bool withStroke,
                 bool clipping);
};

// A strict weak order by anchor.
bool CompareByAnchor(const ArtWithSegment& a, const ArtWithSegment& b);

// Moves the record's art by `distance` along the axis and keeps the record
// describing it; the move's outcome is not checked.
void ShiftArtWithSegment(ArtWithSegment& record, AIReal distance, bool horizontal);
