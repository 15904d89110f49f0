// Areas combined by Clipper and stroke outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/Polygons.h"

namespace hostapp::geometry {
namespace {

Polyline Square(double left, double bottom, double size) {
  return {{{left, bottom}, {left + size, bottom}, {left + size, bottom + size}, {left, bottom + size}}, true};
}

Region AreaOfOne(const Polyline& line, FillRule rule = FillRule::NonZero) { return AreaOf({&line, 1}, rule); }

TEST(Polygons, SetOperationsOnTwoSquares) {
  const Region a = AreaOfOne(Square(0, 0, 100));
  const Region b = AreaOfOne(Square(50, 50, 100));
  const Region both[] = {a, b};
  EXPECT_DOUBLE_EQ(Area(Unite(both)), 17500);
  EXPECT_DOUBLE_EQ(Area(Intersect(a, b)), 2500);
  EXPECT_DOUBLE_EQ(Area(Subtract(a, b)), 7500);
  EXPECT_DOUBLE_EQ(Area(Exclude(both)), 15000);
  EXPECT_EQ(Pieces(Exclude(both)).size(), 2u);
}

TEST(Polygons, FillRulesAndHoles) {
  // A square inside a square, both counter-clockwise: non-zero fills the
  // inner one twice, even-odd leaves it a hole.
  const Polyline rings[] = {Square(0, 0, 100), Square(25, 25, 50)};
  EXPECT_DOUBLE_EQ(Area(AreaOf(rings, FillRule::NonZero)), 10000);
  const Region ring = AreaOf(rings, FillRule::EvenOdd);
  EXPECT_DOUBLE_EQ(Area(ring), 7500);
  const auto pieces = Pieces(ring);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].paths.size(), 2u);  // the outline with its hole
  // A reversed square still covers its area.
  Polyline reversed = Square(0, 0, 10);
  std::reverse(reversed.points.begin(), reversed.points.end());
  EXPECT_DOUBLE_EQ(Area(AreaOfOne(reversed)), 100);
}

// A plain outline keeps its corners, turned counter-clockwise, each on the
// nearest thousandth of a point (halves away from zero), as Clipper's own
// union of the same corners has them.
TEST(Polygons, PlainOutlinesKeepTheirCornersCounterClockwise) {
  struct Case {
    const char* name;
    std::vector<Point> corners;
  };
  const Case cases[] = {
      {"rectangle, counter-clockwise", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"rectangle, clockwise", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}},
      {"rectangle on half thousandths", {{-0.0625, -0.0625}, {0.0625, -0.0625}, {0.0625, 1.0625}, {-0.0625, 1.0625}}},
      {"triangle, clockwise", {{0, 0}, {5, 10}, {10, 0}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Region area = AreaOfOne({test.corners, true});
    ASSERT_EQ(area.paths.size(), 1u);
    const ClipperLib::Path& path = area.paths.front();
    EXPECT_TRUE(ClipperLib::Orientation(path));
    ClipperLib::Path rounded;
    for (const Point& p : test.corners) {
      rounded.push_back({std::llround(p.x * kPolygonScale), std::llround(p.y * kPolygonScale)});
    }
    ClipperLib::Paths clipper;
    ClipperLib::SimplifyPolygon(rounded, clipper, ClipperLib::pftNonZero);
    ASSERT_EQ(clipper.size(), 1u);
    auto sorted = [](ClipperLib::Path p) {
      std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
      return p;
    };
    EXPECT_EQ(sorted(path), sorted(clipper.front()));
    EXPECT_DOUBLE_EQ(ClipperLib::Area(path), ClipperLib::Area(clipper.front()));
  }
}

TEST(Polygons, StrokeOutlines) {
  // A 10 pt stroke on a 100 × 100 square: 110 × 110 less 90 × 90.
  EXPECT_NEAR(Area(StrokeOutline(Square(0, 0, 100), {10})), 4000, 1e-6);
  // An open line 100 long, 10 wide: butt caps end at the ends,
  // projecting caps reach half the width further.
  const Polyline line{{{0, 0}, {100, 0}}, false};
  EXPECT_NEAR(Area(StrokeOutline(line, {10, LineCap::Butt})), 1000, 1e-6);
  EXPECT_NEAR(Area(StrokeOutline(line, {10, LineCap::Projecting})), 1100, 1e-6);
  EXPECT_NEAR(Area(StrokeOutline(line, {10, LineCap::Round})), 1000 + 25 * 3.14159265, 0.5);
  // Dashes 20 on, 10 off over 100: four dashes (the last one 10 long).
  StrokeShape dashed{10};
  dashed.dashes = {20, 10};
  EXPECT_NEAR(Area(StrokeOutline(line, dashed)), (20 * 3 + 10) * 10, 1e-6);
  EXPECT_TRUE(StrokeOutline(line, {0}).Empty());
}

TEST(Polygons, DashesFollowTheOffset) {
  const Polyline line{{{0, 0}, {30, 0}}, false};
  const std::vector<double> pattern = {10, 5};
  const auto dashes = DashPolyline(line, pattern, 5);
  // Five into the first dash: 0–5, 10–20, 25–30.
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_DOUBLE_EQ(dashes[0].points.back().x, 5);
  EXPECT_DOUBLE_EQ(dashes[1].points.front().x, 10);
  EXPECT_DOUBLE_EQ(dashes[1].points.back().x, 20);
  EXPECT_DOUBLE_EQ(dashes[2].points.front().x, 25);
}

}  // namespace
}  // namespace hostapp::geometry
