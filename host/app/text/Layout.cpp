/*
 * Turns a story into placed glyphs, frame by frame. EnsureLayout first compares the story and
 * resource versions and a list of frame numbers with those of the last layout and stops when they
 * match. Otherwise Measure works out font, advance and leading for each code unit once, and the
 * frames consume the units in order: each starts where the previous one stopped and returns its
 * own stopping point. Point and area frames build lines through LineEnd, MakeLine, AlignedLeft and
 * PlaceLine, while path frames follow a flattened path. The frames share one Measured and write
 * the positions into its glyphs.
 */
#include "text/Layout.h"

#include <algorithm>
#include <cmath>

#include "geometry/Flatten.h"
#include "geometry/Matrix.h"
#include "geometry/PathBounds.h"
#include "geometry/Shapes.h"
#include "model/ArtBounds.h"
#include "text/Fonts.h"
#include "text/Story.h"
#include "text/TextResources.h"
#include "model/Art.h"

namespace hostapp {

namespace {

// Absorbs rounding in the sums, so text that exactly fills the width, the frame's height or the
// path still fits.
constexpr double kFitTolerance = 1e-9;
constexpr double kAutoLeadingFactor = 1.2;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsSpace(char16_t u) { return u == u' ' || u == u'\t' || u == 0x3000; }

// The measured characters of a story: the layout values of every unit.
struct Measured {
  std::vector<GlyphPlace> glyphs;  // position fields filled by the frames
  std::vector<double> leading;     // the line distance each unit asks for
  std::vector<int> justification;  // of the unit's paragraph
  std::vector<double> indent;      // first-line indent of the unit's paragraph
};

// The story must hold at least one paragraph even when it has no text, as the first is resolved
// before the loop.
Measured Measure(const Story& story, const TextResources& resources, const FontCatalog& fonts) {
  Measured m;
  const size_t size = story.Size();
  m.glyphs.resize(size);
  m.leading.resize(size);
  m.justification.resize(size);
  m.indent.resize(size);
  size_t paragraph = 0;
  ParaFeatures para = resources.ResolvePara(story.paragraphs[0]);
  const CharAttributes* lastLook = nullptr;
  ResolvedChar look;
  for (size_t i = 0; i < size; ++i) {
    // The resolved look depends on the character attributes and on the paragraph, so it is renewed
    // when either changes. Units sharing one attribute pointer within a paragraph cost a single
    // lookup.
    if (lastLook != story.chars[i].get() || (i > 0 && story.text[i - 1] == kParagraphBreak)) {
      lastLook = story.chars[i].get();
      look = ToResolved(resources.ResolveChar(*lastLook, story.paragraphs[paragraph]), fonts);
    }
    GlyphPlace& g = m.glyphs[i];
    g.font = look.font;
    g.size = look.size;
    g.horizontalScale = look.horizontalScale;
    g.verticalScale = look.verticalScale;
    g.baselineShift = look.baselineShift;
    g.rotation = look.rotation;
    // Turns font units into points: at size 12 with 1000 units per em, an ascender of 750 becomes
    // 9.
    const double em = look.size / look.font->UnitsPerEm();
    g.ascender = look.font->Ascender() * em;
    g.descender = look.font->Descender() * em;
    const char16_t unit = story.text[i];
    // A pair's whole advance sits on its high surrogate, so sums over code units count the
    // character once.
    if (unit == kParagraphBreak || IsLowSurrogate(unit)) {
      g.advance = 0;
    } else {
      char32_t code = unit;
      if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(story.text[i + 1])) {
        // Joins the pair: D834 DD1E gives 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E.
        code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (story.text[i + 1] - 0xDC00);
      }
      // Tracking is in thousandths of the font size and is not stretched by the horizontal scale:
      // 50 at size 12 adds 0.6 points.
      g.advance = look.font->Advance(code) * em * look.horizontalScale + look.tracking / 1000 * look.size;
    }
    // A leading of zero or less means automatic: size 10 then asks for 12 points.
    m.leading[i] = look.leading > 0 ? look.leading : kAutoLeadingFactor * look.size;
    m.justification[i] = static_cast<int>(para.values[kATEJustification].value_or(0));
    m.indent[i] = para.values[kATEFirstLineIndent].value_or(0);
    // Moves on only after the break's own values are stored, since the break belongs to the
    // paragraph it ends.
    if (unit == kParagraphBreak && paragraph + 1 < story.paragraphs.size()) {
      ++paragraph;
      para = resources.ResolvePara(story.paragraphs[paragraph]);
    }
  }
  return m;
}

// The end of the line that starts at `start` within `width`; `breakAtWidth`
// false only ends lines at paragraph breaks.
size_t LineEnd(const Story& story, const Measured& m, size_t start, double width, bool breakAtWidth) {
  const size_t size = story.Size();
  size_t i = start;
  size_t lastBreak = 0;  // 0: no break opportunity yet
  double x = 0;
  while (i < size) {
    const char16_t unit = story.text[i];
    if (unit == kParagraphBreak) return i + 1;
    // Pairs move as one, so a line never ends between their two halves.
    const size_t length = IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(story.text[i + 1]) ? 2 : 1;
    const double advance = m.glyphs[i].advance;
    // Spaces add to x but are not tested against the width, so trailing ones hang past the edge
    // instead of opening the next line.
    if (IsSpace(unit)) {
      x += advance;
      i += length;
      lastBreak = i;
      continue;
    }
    // With advances of 3 and a width of 10, "ab cd" stands at 9 after the space; the c would make
    // 12, so the line ends at 3, behind the space. The `i > start` test lets a line take at least
    // one character, which keeps the calling loops moving in a column narrower than a glyph.
    if (breakAtWidth && i > start && x + advance > width + kFitTolerance) return lastBreak != 0 ? lastBreak : i;
    x += advance;
    i += length;
  }
  return size;
}

// Fills the line's metrics from its characters.
LaidLine MakeLine(const Story& story, const Measured& m, size_t start, size_t end) {
  LaidLine line;
  line.start = static_cast<uint32_t>(start);
  line.end = static_cast<uint32_t>(end);
  double visible = 0, x = 0;
  for (size_t i = start; i < end; ++i) {
    const GlyphPlace& g = m.glyphs[i];
    line.ascender = std::max(line.ascender, g.ascender);
    line.descender = std::max(line.descender, g.descender);
    x += g.advance;
    // Spaces inside the line count once a visible unit follows them; trailing ones do not, so they
    // cannot shift right-aligned or centred text.
    if (!IsSpace(story.text[i]) && story.text[i] != kParagraphBreak) visible = x;
  }
  line.width = visible;
  return line;
}

// The largest leading among the line's units, its break included, sets the distance from the
// baseline above.
double LineLeading(const Measured& m, const LaidLine& line) {
  double leading = 0;
  for (size_t i = line.start; i < line.end; ++i) leading = std::max(leading, m.leading[i]);
  return leading;
}

// Where the line starts in a column of `width` from `left`.
double AlignedLeft(const Measured& m, const LaidLine& line, double left, double width, bool firstOfParagraph) {
  // Paragraph values are read from the line's first unit, so the line must not be empty.
  const int justification = m.justification[line.start];
  const double indent = firstOfParagraph ? m.indent[line.start] : 0;
  switch (justification) {
    case 1:  // right
    case 4:
      return left + width - line.width;
    case 2:  // center
    case 5:
      // Centres in the room left beside the indent: left 0, width 100, indent 10 and a line of 40
      // start at 10 + (100 - 10 - 40) / 2 = 35.
      return left + indent + (width - indent - line.width) / 2;
    default:
      return left + indent;
  }
}

// Looks at the story and not at the frame, so a paragraph continued in the next frame is not
// indented a second time.
bool StartsParagraph(const Story& story, size_t position) {
  return position == 0 || story.text[position - 1] == kParagraphBreak;
}

// Places the line's glyphs in frame space along the baseline.
void PlaceLine(Measured& m, const LaidLine& line) {
  double x = line.left;
  for (size_t i = line.start; i < line.end; ++i) {
    m.glyphs[i].x = x;
    m.glyphs[i].y = line.baseline;
    x += m.glyphs[i].advance;
  }
}

// Empty when the frame has no path object or that object is not a path; LayOutArea then takes no
// text.
std::optional<geometry::Rect> PathObjectBounds(const TextFrameData& frame) {
  if (!frame.pathObject) return std::nullopt;
  const auto* path = frame.pathObject->As<PathData>();
  if (path == nullptr) return std::nullopt;
  std::vector<geometry::Segment> segments;
  for (const PathSegment& s : path->segments) segments.push_back(ToGeometry(s));
  return geometry::GeometricBounds(segments, path->closed);
}

// Lines are built around a local origin, the first baseline at 0 and later ones at negative y, and
// only then carried into document space by the frame's matrix. With no width to break at, the loop
// runs to the end of the story, so frames after a point frame receive no text.
size_t LayOutPoint(const Story& story, Measured& m, const TextFrameData& frame, size_t start, FrameLayout& out) {
  const size_t size = story.Size();
  double baseline = 0;
  bool first = true;
  size_t pos = start;
  while (pos < size) {
    const size_t end = LineEnd(story, m, pos, 0, false);
    LaidLine line = MakeLine(story, m, pos, end);
    if (!first) baseline -= LineLeading(m, line);
    line.baseline = baseline;
    line.left = AlignedLeft(m, line, 0, 0, StartsParagraph(story, pos));
    if (m.justification[line.start] == 1 || m.justification[line.start] == 4) line.left = -line.width;
    // AlignedLeft would leave half the first-line indent in a centred line: indent 10 and width 40
    // give 10 + (0 - 10 - 40) / 2 = -15. At -20 the line stays centred on the origin.
    if (m.justification[line.start] == 2 || m.justification[line.start] == 5) line.left = -line.width / 2;
    PlaceLine(m, line);
    out.lines.push_back(line);
    first = false;
    pos = end;
  }
  const geometry::Matrix matrix = ToGeometry(frame.matrix);
  // The glyph origins take the full matrix below, so only its linear part is kept for the
  // outlines. Any turn of the frame is in that part, which is why the angle stays 0.
  const geometry::Matrix shape{matrix.a, matrix.b, matrix.c, matrix.d, 0, 0};
  for (size_t i = start; i < pos; ++i) {
    const geometry::Point p = geometry::Apply(matrix, {m.glyphs[i].x, m.glyphs[i].y});
    m.glyphs[i].x = p.x;
    m.glyphs[i].y = p.y;
    m.glyphs[i].angle = 0;
    m.glyphs[i].frame = shape;
  }
  return pos;
}

// Returning `start` unchanged passes the text on to the next frame. The frame is not const because
// an auto-size frame gets its path rewritten here.
size_t LayOutArea(const Story& story, Measured& m, TextFrameData& frame, size_t start, FrameLayout& out) {
  const auto bounds = PathObjectBounds(frame);
  if (!bounds) return start;
  const geometry::Rect area = *bounds;
  const double width = geometry::Width(area);
  const size_t size = story.Size();
  double baseline = area.top;
  size_t pos = start;
  while (pos < size) {
    const bool paragraphStart = StartsParagraph(story, pos);
    const double indent = paragraphStart ? m.indent[pos] : 0;
    // The indent comes off the width before breaking, so an indented line wraps earlier by that
    // amount.
    const size_t end = LineEnd(story, m, pos, width - indent, true);
    LaidLine line = MakeLine(story, m, pos, end);
    // The y axis points up. With the top at 700, an ascender of 9 and a leading of 14.4, the first
    // baseline is 691 and the second 676.6.
    const double next = out.lines.empty() ? area.top - line.ascender : baseline - LineLeading(m, line);
    // Tested before the line is placed and before `pos` moves, so a line that does not fit stays
    // whole for the next frame. An auto-size frame skips the test and takes the rest of the story.
    if (!frame.autoSize && next - line.descender < area.bottom - kFitTolerance) break;
    baseline = next;
    line.baseline = baseline;
    line.left = AlignedLeft(m, line, area.left, width, paragraphStart);
    PlaceLine(m, line);
    out.lines.push_back(line);
    pos = end;
  }
  if (frame.autoSize && frame.pathObject) {
    // The frame's height follows its text.
    double bottom = area.top;
    if (!out.lines.empty()) bottom = out.lines.back().baseline - out.lines.back().descender;
    if (auto* path = frame.pathObject->As<PathData>(); path != nullptr && bottom != area.bottom) {
      path->segments.clear();
      for (const auto& s : geometry::RectangleSegments({area.left, area.top, area.right, bottom}, false)) {
        path->segments.push_back(FromGeometry(s));
      }
      path->closed = true;
    }
  }
  return pos;
}

// Stops at a paragraph break or at the first unit that would pass the path's end. A break found
// there is consumed as well, so the next frame starts with the following paragraph.
size_t LayOutOnPath(const Story& story, Measured& m, const TextFrameData& frame, size_t start, FrameLayout& out) {
  if (!frame.pathObject) return start;
  const auto* path = frame.pathObject->As<PathData>();
  if (path == nullptr || path->segments.empty()) return start;
  std::vector<geometry::Segment> segments;
  for (const PathSegment& s : path->segments) segments.push_back(ToGeometry(s));
  std::vector<geometry::Point> line = geometry::Flatten(segments, path->closed).points;
  // Adds the closing side, so its length counts as room for text too.
  if (path->closed && !line.empty()) line.push_back(line.front());
  std::vector<double> along{0};
  // Entry k is the distance along the path from its start to point k.
  for (size_t k = 1; k < line.size(); ++k) along.push_back(along.back() + geometry::Length(line[k] - line[k - 1]));
  const double length = along.back();
  const size_t size = story.Size();
  size_t pos = start;
  double x = 0;
  while (pos < size && story.text[pos] != kParagraphBreak) {
    if (x + m.glyphs[pos].advance > length + kFitTolerance) break;
    x += m.glyphs[pos].advance;
    ++pos;
  }
  if (pos < size && story.text[pos] == kParagraphBreak) ++pos;
  LaidLine laid = MakeLine(story, m, start, pos);
  out.lines.push_back(laid);
  double distance = 0;
  size_t piece = 1;
  for (size_t i = start; i < pos; ++i) {
    while (piece + 1 < along.size() && along[piece] < distance) ++piece;
    const geometry::Point a = line.size() > 1 ? line[piece - 1] : line[0];
    const geometry::Point b = line.size() > 1 ? line[piece] : line[0];
    const double span = along.size() > 1 ? along[piece] - along[piece - 1] : 0;
    // With points at 0, 30 and 70 along the path, distance 40 lies in the second piece at t = (40
    // - 30) / 40 = 0.25. A piece without length uses 0 and avoids the division.
    const double t = span > 0 ? (distance - along[piece - 1]) / span : 0;
    m.glyphs[i].x = a.x + (b.x - a.x) * t;
    m.glyphs[i].y = a.y + (b.y - a.y) * t;
    // The whole glyph takes the direction of the piece its origin lies on, even where it reaches
    // past the next joint.
    m.glyphs[i].angle = std::atan2(b.y - a.y, b.x - a.x);
    distance += m.glyphs[i].advance;
  }
  return pos;
}

// Puts the frame data that layout depends on into one list of numbers, so a moved frame or an
// edited path shows up in a plain comparison.
std::vector<double> GeometryOf(const Story& story) {
  std::vector<double> g;
  for (const Art* frame : story.frames) {
    const auto* data = frame->As<TextFrameData>();
    if (data == nullptr) continue;
    g.push_back(static_cast<double>(data->kind));
    g.push_back(data->autoSize ? 1 : 0);
    const AIRealMatrix& mx = data->matrix;
    g.insert(g.end(), {mx.a, mx.b, mx.c, mx.d, mx.tx, mx.ty});
    if (data->pathObject) {
      if (const auto* path = data->pathObject->As<PathData>()) {
        g.push_back(path->closed ? 1 : 0);
        for (const PathSegment& s : path->segments) {
          g.insert(g.end(), {s.anchor.h, s.anchor.v, s.in.h, s.in.v, s.out.h, s.out.v});
        }
      }
    }
    // Ends this frame's numbers, whose count varies with its path.
    g.push_back(-1);
  }
  return g;
}

}  // namespace

// While reflow is suspended this returns false and leaves the previous layout in place, even if
// the story has changed since.
bool EnsureLayout(Story& story, const TextResources& resources, const FontCatalog& fonts, uint64_t& layouts) {
  StoryLayout& layout = story.layout;
  if (story.reflowSuspended > 0) return false;
  std::vector<double> geometry = GeometryOf(story);
  if (layout.storyVersion == story.version && layout.resourcesVersion == resources.version &&
      layout.geometry == geometry) {
    return false;
  }
  Measured m = Measure(story, resources, fonts);
  // Frames without text data get an entry too, so a frame's index in the story also finds its
  // layout.
  layout.frames.assign(story.frames.size(), FrameLayout{});
  size_t pos = 0;
  for (size_t f = 0; f < story.frames.size(); ++f) {
    auto* data = story.frames[f]->As<TextFrameData>();
    FrameLayout& out = layout.frames[f];
    out.start = static_cast<uint32_t>(pos);
    if (data != nullptr) {
      switch (data->kind) {
        case TextKind::Point:
          pos = LayOutPoint(story, m, *data, pos, out);
          break;
        case TextKind::Area:
          pos = LayOutArea(story, m, *data, pos, out);
          break;
        case TextKind::OnPath:
          pos = LayOutOnPath(story, m, *data, pos, out);
          break;
      }
    }
    out.end = static_cast<uint32_t>(pos);
  }
  // Holds an entry for each unit, but those from `pos` on were only measured and have no position
  // yet.
  layout.glyphs = std::move(m.glyphs);
  layout.laidOut = static_cast<uint32_t>(pos);
  layout.storyVersion = story.version;
  layout.resourcesVersion = resources.version;
  // Storing the list taken before the frames ran would make the next call see a difference and lay
  // out again.
  layout.geometry = GeometryOf(story);  // auto-size frames may have changed their shape
  ++layouts;
  return true;
}

}  // namespace hostapp
