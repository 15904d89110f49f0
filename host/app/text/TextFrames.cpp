/*
 * Connects text frames to their stories and measures what was laid out. Both measuring functions
 * get their layout through LayoutOf, which brings it up to date first, so lines and glyphs are
 * read only after that call. A frame finds its own part of the layout by its index in the story's
 * frame list, which is why threading appends to that list and bumps the version.
 */
#include "text/TextFrames.h"

#include <algorithm>
#include <cmath>

#include "model/ArtBounds.h"
#include "model/Document.h"
#include "text/Fonts.h"

namespace hostapp {

namespace {

// The first frame that has a document decides; a story without such a frame gives null.
Document* DocumentOf(const Story& story) {
  for (const Art* frame : story.frames) {
    if (frame->document != nullptr) return frame->document;
  }
  return nullptr;
}

// The corners of a glyph's box: its advance from descender to ascender.
void AddGlyphBox(const GlyphPlace& g, std::optional<geometry::Rect>& box) {
  // The box is turned by the glyph's own angle, then by its frame's matrix, and set at its origin.
  // With advance 6, ascender 9 and descender 3 the corners lie at 0 and 6 along, -3 and 9 up.
  const double c = std::cos(g.angle), s = std::sin(g.angle);
  for (double along : {0.0, g.advance}) {
    for (double up : {-g.descender, g.ascender}) {
      const geometry::Point offset = geometry::ApplyToVector(g.frame, {along * c - up * s, along * s + up * c});
      const geometry::Point p{g.x + offset.x, g.y + offset.y};
      box = box ? geometry::Including(*box, p) : geometry::PointRect(p);
    }
  }
}

}  // namespace

Story* StoryOf(const Art& frame) {
  const auto* data = frame.As<TextFrameData>();
  return data != nullptr ? data->story.get() : nullptr;
}

const StoryLayout& LayoutOf(Story& story) {
  // Stories without a document share these styles and this counter.
  static TextResources detached;
  static uint64_t detachedLayouts = 0;
  Document* document = DocumentOf(story);
  EnsureLayout(story, document != nullptr ? document->textResources : detached, FontCatalog::Installed(),
               document != nullptr ? document->textLayouts : detachedLayouts);
  return story.layout;
}

int FrameIndex(const Story& story, const Art& frame) {
  auto it = std::find(story.frames.begin(), story.frames.end(), &frame);
  return it == story.frames.end() ? -1 : static_cast<int>(it - story.frames.begin());
}

void ThreadFrame(Art& previous, Art& next) {
  auto* from = previous.As<TextFrameData>();
  auto* to = next.As<TextFrameData>();
  // Frames already sharing a story stop here, so none is listed twice.
  if (from == nullptr || to == nullptr || from->story == to->story) return;
  to->story = from->story;
  from->story->frames.push_back(&next);
  from->story->Changed();
}

std::optional<geometry::Rect> TextFrameBounds(const Art& frame, const geometry::Matrix& m) {
  const auto* data = frame.As<TextFrameData>();
  if (data == nullptr) return std::nullopt;
  if (data->kind != TextKind::Point) {
    if (!data->pathObject) return std::nullopt;
    const AIRealMatrix matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    const auto bounds = ArtBounds(*data->pathObject, &matrix);
    return bounds ? std::optional<geometry::Rect>(ToGeometry(*bounds)) : std::nullopt;
  }
  Story* story = data->story.get();
  if (story == nullptr) return std::nullopt;
  const StoryLayout& layout = LayoutOf(*story);
  const int index = FrameIndex(*story, frame);
  if (index < 0 || static_cast<size_t>(index) >= layout.frames.size()) return std::nullopt;
  const FrameLayout& laid = layout.frames[static_cast<size_t>(index)];
  std::optional<geometry::Rect> box;
  const geometry::Matrix placement = ToGeometry(data->matrix);
  for (const LaidLine& line : laid.lines) {
    for (double x : {line.left, line.left + line.width}) {
      for (double y : {line.baseline - line.descender, line.baseline + line.ascender}) {
        // Each corner goes through the frame's matrix and then `m`, since under a rotation any of
        // them can be the extreme one. Left 10, width 50, baseline 100, ascender 9 and descender 3
        // give x 10 and 60, y 97 and 109.
        const geometry::Point p = geometry::Apply(m, geometry::Apply(placement, {x, y}));
        box = box ? geometry::Including(*box, p) : geometry::PointRect(p);
      }
    }
  }
  return box;
}

bool TextRangeBounds(Story& story, size_t start, size_t end, geometry::Rect& bounds) {
  const StoryLayout& layout = LayoutOf(story);
  // Refusing an empty range also ensures that the loop runs, so `box` holds a value when it is
  // read.
  if (end > layout.laidOut || start >= end) return false;
  std::optional<geometry::Rect> box;
  for (size_t i = start; i < end; ++i) AddGlyphBox(layout.glyphs[i], box);
  bounds = *box;
  return true;
}

}  // namespace hostapp
