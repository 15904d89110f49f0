#pragma once
// Text frames over the model: their stories, laid out on demand, the
// threads between them, and what they measure.
#include <optional>

#include "geometry/Matrix.h"
#include "geometry/Rect.h"
#include "model/Art.h"
#include "text/Story.h"

namespace hostapp {

struct Document;

// Null for art that is no text frame.
Story* StoryOf(const Art& frame);
// The story laid out in its frames as it is now.
const StoryLayout& LayoutOf(Story& story);
// The frame's place in its story's thread, or -1.
int FrameIndex(const Story& story, const Art& frame);
// `next` leaves its own story and continues the story of `previous`.
void ThreadFrame(Art& previous, Art& next);

// Area and path text measure as their path object; point text as its line
// boxes (advances times ascender to descender).
std::optional<geometry::Rect> TextFrameBounds(const Art& frame, const geometry::Matrix& m);
// The box of the glyphs of [start, end); false when some of them are not
// laid out in any frame.
bool TextRangeBounds(Story& story, size_t start, size_t end, geometry::Rect& bounds);

}  // namespace hostapp
