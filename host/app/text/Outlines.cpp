/*
 * Turns the laid-out characters of a text frame into cubic paths in document space. LaidGlyphs
 * pairs each character of the frame with its place in the story's layout and its resolved look.
 * GlyphOutlines fetches the contours in font units, converts them with ContourCurves, moves them
 * with Placed and stores them through ContourPath. OutlineTextFrame is the step that changes the
 * document: it builds a group of compound paths from that result and paints them with the text's
 * look.
 */
#include "text/Outlines.h"

#include <cmath>

#include "model/Document.h"
#include "model/Placement.h"
#include "text/Fonts.h"
#include "text/TextFrames.h"

namespace hostapp {

namespace {

// The glyph's paint: the text's fill and stroke with their colours.
StyleRef PaintedLikeText(const ArtStyle& style, const ResolvedChar& look, int16_t colorModel) {
  // Works on a copy, as the style passed in is const. A colour is set only when the text has one
  // and the style has a fill or stroke in focus to take it.
  ArtStyle painted = *WithPathStyle(style, PathStyle{look.fill, look.stroke, look.lineWidth, false}, colorModel);
  if (int fill = painted.FocusFillIndex(); look.fillColor && fill >= 0) {
    painted.paintFields[fill].fill.color = *look.fillColor;
  }
  if (int stroke = painted.FocusStrokeIndex(); look.strokeColor && stroke >= 0) {
    painted.paintFields[stroke].stroke.color = *look.strokeColor;
  }
  return std::make_shared<const ArtStyle>(std::move(painted));
}

struct Pt {
  double x = 0, y = 0;
};

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

struct Cubic {
  Pt p0, c1, c2, p1;
};

// A contour as cubic curves: straight sides with handles on the ends,
// quadratic arcs raised exactly (controls at two thirds), cubic ones as
// they are; two quadratic controls in a row imply the on-curve point
// between them.
std::vector<Cubic> ContourCurves(const GlyphContour& contour) {
  std::vector<Cubic> curves;
  const size_t n = contour.size();
  if (n < 2) return curves;
  // Start at an on-curve point (or the midpoint of two off-curve ones).
  size_t first = 0;
  while (first < n && !contour[first].onCurve) ++first;
  Pt start;
  std::vector<OutlinePoint> points;
  if (first == n) {
    start = Mid({contour[0].x, contour[0].y}, {contour[1].x, contour[1].y});
    points.assign(contour.begin(), contour.end());
  } else {
    start = {contour[first].x, contour[first].y};
    // Rotated so that the starting point comes last, which makes the final side or curve return to
    // it: with `first` 1 and four points the order is 2, 3, 0, 1.
    for (size_t k = 1; k <= n; ++k) points.push_back(contour[(first + k) % n]);
  }
  if (first == n) points.push_back(contour[0]);
  Pt current = start;
  for (size_t i = 0; i < points.size(); ++i) {
    const OutlinePoint& p = points[i];
    const Pt at{p.x, p.y};
    if (p.onCurve) {
      curves.push_back({current, current, at, at});
      current = at;
    } else if (p.cubic) {
      // A cubic side uses three points: this control, the second control and the end. Without a
      // second control the loop stops and keeps the curves made so far.
      if (i + 2 >= points.size() + 1) break;
      const OutlinePoint& q = points[i + 1];
      const OutlinePoint& r = i + 2 < points.size() ? points[i + 2] : OutlinePoint{start.x, start.y};
      curves.push_back({current, at, {q.x, q.y}, {r.x, r.y}});
      current = {r.x, r.y};
      i += 2;
    } else {
      const bool last = i + 1 >= points.size();
      const OutlinePoint next = last ? OutlinePoint{start.x, start.y} : points[i + 1];
      // Controls at (100, 200) and (300, 200) in a row meet at the implied point (200, 200).
      Pt end = next.onCurve ? Pt{next.x, next.y} : Mid(at, {next.x, next.y});
      // An on-curve point is used up as this curve's end; a following control is left for the next
      // round, which starts at the implied point.
      if (next.onCurve && !last) ++i;
      // From (0, 0) over control (30, 60) to (60, 0), the cubic controls become (20, 40) and (40,
      // 40).
      curves.push_back({current, Lerp(current, at, 2.0 / 3), Lerp(end, at, 2.0 / 3), end});
      current = end;
    }
  }
  return curves;
}

AIRealPoint ToRealPoint(Pt p) { return {p.x, p.y}; }

// The glyph's point in document space.
Pt Placed(const GlyphPlace& g, double fx, double fy) {
  // At size 12 with 1000 units per em, 500 font units become 6 points before the scales apply.
  const double em = g.size / g.font->UnitsPerEm();
  double x = fx * em * g.horizontalScale;
  double y = fy * em * g.verticalScale;
  if (g.rotation != 0) {
    const double r = g.rotation * M_PI / 180, c = std::cos(r), s = std::sin(r);
    const double rx = x * c - y * s;
    y = x * s + y * c;
    x = rx;
  }
  // The shift comes after the character's own rotation and before the baseline's angle, so it
  // stays at right angles to the baseline however the character is turned.
  y += g.baselineShift;
  const double c = std::cos(g.angle), s = std::sin(g.angle);
  // Only the offset from the glyph's origin goes through the frame's matrix; g.x and g.y are in
  // document space already.
  const geometry::Point offset = geometry::ApplyToVector(g.frame, {x * c - y * s, x * s + y * c});
  return {g.x + offset.x, g.y + offset.y};
}

PathData ContourPath(const std::vector<Cubic>& curves) {
  PathData path;
  path.closed = true;
  const size_t n = curves.size();
  for (size_t i = 0; i < n; ++i) {
    PathSegment s;
    s.anchor = ToRealPoint(curves[i].p0);
    s.out = ToRealPoint(curves[i].c1);
    // An anchor's incoming handle belongs to the curve before it. For the first anchor the index
    // wraps to the last curve, which joins the closed path; with four curves, i = 0 reads curve 3.
    s.in = ToRealPoint(curves[(i + n - 1) % n].c2);
    s.corner = true;
    path.segments.push_back(s);
  }
  return path;
}

}  // namespace

// The result is empty when the frame has no story, no document or no entry in the layout. The
// `place` pointers go stale when the story is laid out again, because that replaces the glyph
// list.
std::vector<LaidGlyph> LaidGlyphs(const Art& frame) {
  std::vector<LaidGlyph> glyphs;
  Story* story = StoryOf(frame);
  Document* document = frame.document;
  if (story == nullptr || document == nullptr) return glyphs;
  const StoryLayout& layout = LayoutOf(*story);
  const int index = FrameIndex(*story, frame);
  if (index < 0 || static_cast<size_t>(index) >= layout.frames.size()) return glyphs;
  const FrameLayout& laid = layout.frames[static_cast<size_t>(index)];
  const TextResources& resources = document->textResources;
  for (size_t i = laid.start; i < laid.end; ++i) {
    const char16_t unit = story->text[i];
    // The entry made for the high surrogate stands for the whole pair and carries its advance.
    if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
    char32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < story->Size()) {
      code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (story->text[i + 1] - 0xDC00);
    }
    const ResolvedChar look = ToResolved(
        resources.ResolveChar(*story->chars[i], story->paragraphs[story->ParagraphAt(i)]), FontCatalog::Installed());
    glyphs.push_back({code, &layout.glyphs[i], look});
  }
  return glyphs;
}

std::vector<GlyphOutline> GlyphOutlines(const Art& frame) {
  std::vector<GlyphOutline> glyphs;
  std::vector<GlyphContour> contours;
  for (const LaidGlyph& laid : LaidGlyphs(frame)) {
    const GlyphPlace& g = *laid.place;
    GlyphBox box;
    // Characters without contours, such as spaces, are left out, so the result can be shorter than
    // that of LaidGlyphs.
    if (g.font == nullptr || !g.font->Outline(laid.code, contours, box) || contours.empty()) continue;
    GlyphOutline glyph;
    glyph.look = laid.look;
    for (const GlyphContour& contour : contours) {
      std::vector<Cubic> curves = ContourCurves(contour);
      for (Cubic& c : curves) {
        // Moving the control points along with the ends is enough: the placement is affine, so the
        // curve through the moved points is the moved curve.
        c = {Placed(g, c.p0.x, c.p0.y), Placed(g, c.c1.x, c.c1.y), Placed(g, c.c2.x, c.c2.y), Placed(g, c.p1.x, c.p1.y)};
      }
      if (!curves.empty()) glyph.contours.push_back(ContourPath(curves));
    }
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

StyleRef GlyphStyle(const ResolvedChar& look, const ArtStyle& style, int16_t colorModel) {
  return PaintedLikeText(style, look, colorModel);
}

// The place is checked before any art is created, so a null return leaves no half-built group
// behind. The text frame itself is not removed, and a frame without visible glyphs yields an empty
// group.
Art* OutlineTextFrame(Art& frame) {
  Story* story = StoryOf(frame);
  Document* document = frame.document;
  if (story == nullptr || document == nullptr) return nullptr;
  Place place;
  if (ResolvePlace(*document, kPlaceAbove, &frame, Placing{kGroupArt, false, nullptr}, place) != PlaceError::None) {
    return nullptr;
  }
  // The outlines own their contours, so nothing below reads the layout while art is being added.
  std::vector<GlyphOutline> glyphs = GlyphOutlines(frame);
  Art& group = document->NewArt(kGroupArt, place);
  for (GlyphOutline& outline : glyphs) {
    Art& glyph = document->NewArt(kCompoundPathArt, AtBack(group));
    for (PathData& contour : outline.contours) {
      Art& path = document->NewArt(kPathArt, AtBack(glyph));
      path.data = std::move(contour);
      path.style = PaintedLikeText(*path.style, outline.look, document->colorModel);
    }
  }
  return &group;
}

}  // namespace hostapp
