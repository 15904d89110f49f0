#pragma once
// Aligning art to a rectangle.
#include <string>

#include "suites/AITypes.h"

// Moves the art so that its anchor point (mode "distort") meets the same
// anchor of the rect along "h", "v" or "hv"; any other direction, or art
// that doesn't measure, doesn't move.
void AlignArtToRect(AIArtHandle art, const AIRealRect& rect, const std::string& anchorName,
                    const std::string& direction, bool withStroke, bool clipping);

// Whether a direction moves along the axis.
bool MovesHorizontally(const std::string& direction);
bool MovesVertically(const std::string& direction);
