#pragma once
// Laying a story out in its frames, as the host's text engine does it:
// advances from the fonts (no kerning, no shaping) times the horizontal
// scale plus tracking; area text breaks after spaces (trailing spaces
// hang), a word wider than the line breaks between characters; a break
// character belongs to the last line of its paragraph; a line is laid out
// while its descender stays inside the frame, the rest flows on to the next
// frame or is not laid out at all. Point text breaks only at paragraph
// breaks and is never overset; path text is one line along its path.
#include <cstdint>
#include <vector>

#include "geometry/Matrix.h"
#include "suites/AITypes.h"

namespace hostapp {

struct Story;
struct TextResources;
class FontCatalog;
class Font;

// Where one code unit of the story went, in document coordinates: the
// origin of its glyph on the baseline and the direction of the baseline.
struct GlyphPlace {
  double x = 0, y = 0;
  double angle = 0;       // radians
  double advance = 0;     // points along the baseline
  double ascender = 0;    // points
  double descender = 0;
  double size = 12;       // font size
  double horizontalScale = 1, verticalScale = 1;
  double baselineShift = 0;
  double rotation = 0;    // character rotation, degrees
  // The frame's matrix without its offset: a point-text frame scales,
  // shears and turns its glyphs by it. Area and path text keep identity.
  geometry::Matrix frame;
  const Font* font = nullptr;
};

struct LaidLine {
  uint32_t start = 0, end = 0;  // code units of the story; the break included
  // Frame space (point text before its matrix, area text in document
  // space): left end, width without hanging spaces, baseline.
  double left = 0, width = 0, baseline = 0;
  double ascender = 0, descender = 0;
};

struct FrameLayout {
  uint32_t start = 0, end = 0;  // the story's units laid out in this frame
  std::vector<LaidLine> lines;
};

struct StoryLayout {
  std::vector<FrameLayout> frames;  // in the story's frame order
  std::vector<GlyphPlace> glyphs;   // by story unit; valid below `laidOut`
  uint32_t laidOut = 0;             // units laid out in some frame, from the start
  // What the layout was made from; a difference makes it again.
  uint64_t storyVersion = ~uint64_t{0};
  uint64_t resourcesVersion = ~uint64_t{0};
  std::vector<double> geometry;
};

// Lays the story out when it changed since its last layout (and reflow is
// not suspended); answers true when it did. Every layout made is counted in
// `layouts`.
bool EnsureLayout(Story& story, const TextResources& resources, const FontCatalog& fonts, uint64_t& layouts);

}  // namespace hostapp
