/*
 * Turns SVG path strings, point lists and basic shapes into lists of anchors with an incoming and
 * an outgoing handle. ParsePathData pulls commands and numbers from a NumberScanner and feeds them
 * to a PathBuilder, which tracks the current point and the open subpath and reduces quadratics and
 * arcs to cubics. Coordinates stay those of the SVG; callers apply their transforms afterwards.
 */
#include "import/SvgPathData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace hostapp::import {

void NumberScanner::SkipSeparators() {
  while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ',')) ++at_;
}

bool NumberScanner::AtEnd() {
  SkipSeparators();
  return at_ >= text_.size();
}

char NumberScanner::Peek() {
  SkipSeparators();
  return at_ < text_.size() ? text_[at_] : '\0';
}

// Finds the end of the number first, then converts that span. A sign or a second point ends a
// number that has begun, so "1.5-2" reads as 1.5 and -2, and ".5.5" as .5 twice. On failure the
// position moves past separators but not into the number.
bool NumberScanner::Next(double& value) {
  SkipSeparators();
  size_t end = at_;
  auto digits = [&] {
    const size_t from = end;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
    return end > from;
  };
  if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
  bool any = digits();
  if (end < text_.size() && text_[end] == '.') {
    ++end;
    any = digits() || any;
  }
  if (!any) return false;
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    // An exponent counts only with a digit behind it: "2em" reads as 2 and leaves "em" for the
    // caller.
    size_t exponent = end + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    if (exponent < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exponent]))) {
      end = exponent;
      digits();
    }
  }
  // from_chars takes a leading minus but no plus, so a plus is stepped over.
  const char* first = text_.data() + at_ + (text_[at_] == '+' ? 1 : 0);
  const auto result = std::from_chars(first, text_.data() + end, value);
  if (result.ec != std::errc() || !std::isfinite(value)) return false;
  at_ = end;
  return true;
}

// Takes exactly one character, which lets packed arc flags work: in "0110" two calls read 0 and 1,
// and Next then reads 10.
bool NumberScanner::Flag(bool& value) {
  SkipSeparators();
  if (at_ >= text_.size() || (text_[at_] != '0' && text_[at_] != '1')) return false;
  value = text_[at_++] == '1';
  return true;
}

namespace {

AIRealPoint Pt(double x, double y) { return {static_cast<AIReal>(x), static_cast<AIReal>(y)}; }

// Collects subpaths as commands arrive. A straight side has both its handles on the anchors; a
// curve's first control point belongs to the anchor it leaves and its second to the anchor it
// reaches.
struct PathBuilder {
  Subpaths subpaths;
  AIRealPoint start{}, current{};
  AIRealPoint lastControl{};  // the second control point of the last curve
  char lastCommand = 0;

  // The pointer goes into the subpaths vector, so it is stale after the next MoveTo.
  PathData* Open() { return subpaths.empty() || subpaths.back().closed ? nullptr : &subpaths.back(); }
  void MoveTo(AIRealPoint p) {
    subpaths.push_back({});
    subpaths.back().segments.push_back({p, p, p, true});
    start = current = p;
  }
  PathData& Current() {
    if (Open() == nullptr) MoveTo(current);  // drawing on after a close starts where it closed
    return subpaths.back();
  }
  void LineTo(AIRealPoint p) {
    Current().segments.push_back({p, p, p, true});
    current = p;
  }
  void CurveTo(AIRealPoint c1, AIRealPoint c2, AIRealPoint p) {
    // Has to come first: it may open a new subpath at the current point, which guarantees the
    // anchor that c1 is attached to.
    PathData& path = Current();
    path.segments.back().out = c1;
    path.segments.push_back({p, c2, p, true});
    current = p;
    lastControl = c2;
  }
  void Close() {
    PathData* path = Open();
    if (path == nullptr) return;
    auto& s = path->segments;
    // A path drawn back to its start would have two anchors in one place. The last is dropped and
    // its incoming handle given to the first, so a curve into the start keeps its shape.
    if (s.size() > 1 && std::abs(s.back().anchor.h - s.front().anchor.h) < 1e-9 &&
        std::abs(s.back().anchor.v - s.front().anchor.v) < 1e-9) {
      s.front().in = s.back().in;
      s.pop_back();
    }
    path->closed = true;
    current = start;
  }
  // An elliptical arc as cubic curves, each at most a quarter turn.
  void ArcTo(double rx, double ry, double rotation, bool large, bool sweep, AIRealPoint p) {
    const double x1 = current.h, y1 = current.v, x2 = p.h, y2 = p.v;
    rx = std::abs(rx), ry = std::abs(ry);
    // Without a radius, or with both ends in one place, there is no ellipse to solve for, and the
    // divisions below would fail.
    if (rx == 0 || ry == 0 || (x1 == x2 && y1 == y2)) return LineTo(p);
    const double phi = rotation * std::numbers::pi / 180, c = std::cos(phi), s = std::sin(phi);
    const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    // Half the chord, turned into the ellipse's own axes; the centre is solved there and turned
    // back afterwards.
    const double xp = c * dx + s * dy, yp = -s * dx + c * dy;
    const double lambda = xp * xp / (rx * rx) + yp * yp / (ry * ry);
    // Above 1 the radii are too short to span the ends and grow just enough: radii of 1 between
    // (0, 0) and (4, 0) give lambda 4 and become 2.
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    double num = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp;
    const double den = rx * rx * yp * yp + ry * ry * xp * xp;
    // Rounding can push num slightly below zero after the radii have grown; the clamp keeps the
    // root from turning into NaN.
    double k = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two centres fit the same ends and radii; the two flags together pick one.
    if (large == sweep) k = -k;
    const double cxp = k * rx * yp / ry, cyp = -k * ry * xp / rx;
    const double cx = c * cxp - s * cyp + (x1 + x2) / 2, cy = s * cxp + c * cyp + (y1 + y2) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
      return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta = angle(1, 0, (xp - cxp) / rx, (yp - cyp) / ry);
    double delta = angle((xp - cxp) / rx, (yp - cyp) / ry, (-xp - cxp) / rx, (-yp - cyp) / ry);
    // The angle comes out between minus and plus half a turn; a full turn is added or taken so
    // that its sign follows the sweep flag.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    // The small allowance keeps an exact half turn at two pieces when rounding leaves it a hair
    // over.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces, t = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double a, double ex, double ey) {  // point on the ellipse plus a tangent offset
      const double x = rx * std::cos(a) + ex, y = ry * std::sin(a) + ey;
      return Pt(c * x - s * y + cx, s * x + c * y + cy);
    };
    for (int i = 0; i < pieces; ++i) {
      const double a1 = theta + step * i, a2 = a1 + step;
      const AIRealPoint c1 = at(a1, -t * rx * std::sin(a1), t * ry * std::cos(a1));
      const AIRealPoint c2 = at(a2, t * rx * std::sin(a2), -t * ry * std::cos(a2));
      // The last piece ends on p itself, so rounding in the angles doesn't shift where the next
      // command starts.
      CurveTo(c1, c2, i + 1 == pieces ? p : at(a2, 0, 0));
    }
  }
};

// How many numbers one use of the command takes; -1 marks a letter that is no command and ends the
// parse.
int ArgumentCount(char command) {
  switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M': case 'L': case 'T': return 2;
    case 'H': case 'V': return 1;
    case 'C': return 6;
    case 'S': case 'Q': return 4;
    case 'A': return 7;
    case 'Z': return 0;
    default: return -1;
  }
}

}  // namespace

Subpaths ParsePathData(std::string_view d) {
  PathBuilder b;
  NumberScanner scan(d);
  char command = 0;
  AIRealPoint quadControl{};
  while (!scan.AtEnd()) {
    const char next = scan.Peek();
    // Without a new letter the last command repeats with further numbers. A close takes none, so
    // numbers straight after it end the parse; repeating it would loop without reading anything.
    if (std::isalpha(static_cast<unsigned char>(next))) {
      command = next;
      scan.Advance();
      if (ArgumentCount(command) < 0) break;
    } else if (command == 0 || command == 'Z' || command == 'z') {
      break;
    }
    if (b.subpaths.empty() && command != 'M' && command != 'm') break;  // data starts with a move
    // Offsets are taken once per command, so the control points of a relative curve count from its
    // starting point too.
    const bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
    const double ox = rel ? b.current.h : 0, oy = rel ? b.current.v : 0;
    double v[7];
    const int n = ArgumentCount(command);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      if (std::toupper(static_cast<unsigned char>(command)) == 'A' && (i == 3 || i == 4)) {
        bool flag = false;
        ok = scan.Flag(flag);
        v[i] = flag ? 1 : 0;
      } else {
        ok = scan.Next(v[i]);
      }
    }
    if (!ok) break;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    const char previous = static_cast<char>(std::toupper(static_cast<unsigned char>(b.lastCommand)));
    switch (upper) {
      case 'M':
        b.MoveTo(Pt(ox + v[0], oy + v[1]));
        command = rel ? 'l' : 'L';  // further pairs are lines
        break;
      case 'L': b.LineTo(Pt(ox + v[0], oy + v[1])); break;
      case 'H': b.LineTo(Pt(ox + v[0], b.current.v)); break;
      case 'V': b.LineTo(Pt(b.current.h, oy + v[0])); break;
      case 'C': b.CurveTo(Pt(ox + v[0], oy + v[1]), Pt(ox + v[2], oy + v[3]), Pt(ox + v[4], oy + v[5])); break;
      case 'S': {
        // The previous control point mirrored in the current point: with current (10, 0) and
        // control (8, 3) the new one is (12, -3). After a command other than C or S it is the
        // current point.
        const AIRealPoint c1 = (previous == 'C' || previous == 'S')
                                   ? Pt(2 * b.current.h - b.lastControl.h, 2 * b.current.v - b.lastControl.v)
                                   : b.current;
        b.CurveTo(c1, Pt(ox + v[0], oy + v[1]), Pt(ox + v[2], oy + v[3]));
        break;
      }
      case 'Q':
      case 'T': {
        AIRealPoint q = upper == 'Q' ? Pt(ox + v[0], oy + v[1])
                        : (previous == 'Q' || previous == 'T')
                            ? Pt(2 * b.current.h - quadControl.h, 2 * b.current.v - quadControl.v)
                            : b.current;
        const AIRealPoint p = upper == 'Q' ? Pt(ox + v[2], oy + v[3]) : Pt(ox + v[0], oy + v[1]);
        const AIRealPoint p0 = b.current;
        // A quadratic as a cubic: the controls lie two thirds of the way from each end to q. From
        // (0, 0) through (3, 3) to (6, 0) they are (2, 2) and (4, 2).
        b.CurveTo(Pt(p0.h + 2.0 / 3 * (q.h - p0.h), p0.v + 2.0 / 3 * (q.v - p0.v)),
                  Pt(p.h + 2.0 / 3 * (q.h - p.h), p.v + 2.0 / 3 * (q.v - p.v)), p);
        // Kept apart from lastControl, which CurveTo has just set to the cubic's control and which
        // a following T can't mirror.
        quadControl = q;
        break;
      }
      case 'A': b.ArcTo(v[0], v[1], v[2], v[3] != 0, v[4] != 0, Pt(ox + v[5], oy + v[6])); break;
      case 'Z': b.Close(); break;
    }
    b.lastCommand = upper == 'M' ? 'M' : command;
  }
  // A move with nothing drawn after it leaves a lone anchor, which is dropped here.
  std::erase_if(b.subpaths, [](const PathData& p) { return p.segments.size() < 2; });
  return std::move(b.subpaths);
}

// Stops at the first pair that doesn't read whole, so "0,0 10,0 10" gives two points.
PathData ParsePoints(std::string_view points, bool closed) {
  PathData path;
  NumberScanner scan(points);
  double x = 0, y = 0;
  while (scan.Next(x) && scan.Next(y)) {
    const AIRealPoint p = Pt(x, y);
    path.segments.push_back({p, p, p, true});
  }
  path.closed = closed;
  return path;
}

PathData EllipsePath(double cx, double cy, double rx, double ry) {
  // Handle length for a quarter turn as a share of the radius, the same value t takes in ArcTo for
  // such a piece.
  constexpr double k = 0.5522847498307936;
  PathData path;
  auto add = [&](double x, double y, double ix, double iy, double ox, double oy) {
    path.segments.push_back({Pt(x, y), Pt(x + ix, y + iy), Pt(x + ox, y + oy), false});
  };
  add(cx + rx, cy, 0, -k * ry, 0, k * ry);
  add(cx, cy + ry, k * rx, 0, -k * rx, 0);
  add(cx - rx, cy, 0, k * ry, 0, -k * ry);
  add(cx, cy - ry, -k * rx, 0, k * rx, 0);
  path.closed = true;
  return path;
}

PathData RectPath(double x, double y, double w, double h) {
  PathData path;
  // Corners with x, y 0 and size 10 by 5 come out as (0, 0), (0, 5), (10, 5), (10, 0); the closing
  // side is implied by closed.
  for (const AIRealPoint p : {Pt(x, y), Pt(x, y + h), Pt(x + w, y + h), Pt(x + w, y)}) {
    path.segments.push_back({p, p, p, true});
  }
  path.closed = true;
  return path;
}

}  // namespace hostapp::import
