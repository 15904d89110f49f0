// Rectangles united on their grid against Clipper uniting the same
// rectangles: the same area, and well-formed contours.
#include <gtest/gtest.h>

#include <random>

#include "geometry/Polygons.h"
#include "geometry/AxisRectangles.h"

namespace hostapp::geometry {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

struct Rect {
  double left = 0, bottom = 0, right = 0, top = 0;
};

Region AreaOfRect(const Rect& r) {
  const Polyline outline{{{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}}, true};
  return AreaOf({&outline, 1}, FillRule::NonZero);
}

std::vector<Region> Regions(const std::vector<Rect>& rects) {
  std::vector<Region> regions;
  for (const Rect& r : rects) regions.push_back(AreaOfRect(r));
  return regions;
}

// What Clipper alone makes of the same rectangles.
Region ClipperUnion(const std::vector<Region>& regions) {
  ClipperLib::Clipper clipper;
  for (const Region& r : regions) clipper.AddPaths(r.paths, ClipperLib::ptSubject, true);
  Region united;
  clipper.Execute(ClipperLib::ctUnion, united.paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return united;
}

// Covered by one and not the other, both ways.
double DifferenceArea(const Region& a, const Region& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a.paths, ClipperLib::ptSubject, true);
  clipper.AddPaths(b.paths, ClipperLib::ptClip, true);
  Region difference;
  clipper.Execute(ClipperLib::ctXor, difference.paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return Area(difference);
}

// Contours of corners only, none crossing or overlapping another: their
// signed areas add up to what they cover.
void ExpectWellFormed(const Region& region, double coveredArea) {
  for (const Path& path : region.paths) {
    ASSERT_GE(path.size(), 4u);
    for (size_t i = 0; i < path.size(); ++i) {
      const auto& a = path[i];
      const auto& b = path[(i + 1) % path.size()];
      const auto& c = path[(i + 2) % path.size()];
      EXPECT_TRUE(a.X == b.X || a.Y == b.Y) << "axis-aligned sides";
      EXPECT_FALSE((a.X == b.X && b.X == c.X) || (a.Y == b.Y && b.Y == c.Y)) << "no point between corners";
    }
  }
  EXPECT_DOUBLE_EQ(Area(region), coveredArea);
}

struct Case {
  const char* name;
  std::vector<Rect> rects;
  size_t contours;
};

TEST(RectangleUnion, CoversWhatClipperCoversWithOneContourEachOutline) {
  const Case cases[] = {
      {"overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, 1},
      {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, 2},
      {"touching along a side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 1},
      // Cells meeting at a corner only stay two outlines.
      {"touching at a corner", {{0, 0, 10, 10}, {10, 10, 20, 20}}, 2},
      {"ring with a hole", {{0, 0, 30, 10}, {0, 20, 30, 30}, {0, 10, 10, 20}, {20, 10, 30, 20}}, 2},
      // The hole meets the outline at one point: the outline runs round it
      // through that point, as Clipper's does.
      {"hole touching the outline at a corner", {{0, 0, 30, 10}, {0, 10, 10, 30}, {10, 20, 20, 30}, {20, 10, 30, 20}}, 1},
      {"nested", {{0, 0, 100, 100}, {10, 10, 20, 20}, {-5, 40, 105, 60}}, 1},
      {"fractions of a point", {{0.25, 0.5, 1.75, 2.125}, {1.75, 0.5, 3.001, 1}}, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<Region> regions = Regions(test.rects);
    const std::optional<Region> united = UniteRectangles(regions);
    ASSERT_TRUE(united);
    const Region clipper = ClipperUnion(regions);
    EXPECT_EQ(DifferenceArea(*united, clipper), 0);
    ExpectWellFormed(*united, Area(clipper));
    EXPECT_EQ(united->paths.size(), test.contours);
    // And the general entry point takes this road.
    EXPECT_EQ(Unite(regions).paths, united->paths);
  }
}

// Module grids as barcodes draw them: runs of modules in rows.
TEST(RectangleUnion, ModuleGridsCoverWhatClipperCovers) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> chance(0, 1);
  // The last grid holds some 10,000 runs: its edges are sorted and
  // searched rather than hashed.
  for (int grid = 0; grid <= 60; ++grid) {
    SCOPED_TRACE(grid);
    const int size = grid < 60 ? 5 + grid % 30 : 200;
    const double dark = 0.3 + 0.4 * chance(random);
    std::vector<Rect> rects;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size;) {
        if (chance(random) >= dark) {
          ++x;
          continue;
        }
        int end = x + 1;
        while (end < size && chance(random) < 0.6) ++end;
        rects.push_back({x * 2.5, -(y + 1) * 2.5, end * 2.5, -y * 2.5});
        x = end + 1;
      }
    }
    if (size == 200) EXPECT_GT(rects.size(), 4096u);
    const std::vector<Region> regions = Regions(rects);
    const std::optional<Region> united = UniteRectangles(regions);
    ASSERT_TRUE(united);
    const Region clipper = ClipperUnion(regions);
    EXPECT_EQ(DifferenceArea(*united, clipper), 0);
    ExpectWellFormed(*united, Area(clipper));
  }
}

TEST(RectangleUnion, LeavesOtherShapesAndSparseGridsToClipper) {
  const Polyline triangle{{{0, 0}, {10, 0}, {5, 10}}, true};
  const std::vector<Region> withTriangle = {AreaOfRect({0, 0, 10, 10}), AreaOf({&triangle, 1}, FillRule::NonZero)};
  EXPECT_FALSE(UniteRectangles(withTriangle));
  EXPECT_FALSE(IsAxisRectangle(withTriangle[1]));

  // Scattered rectangles: their grid has far more cells than them.
  std::mt19937 random(2);
  std::uniform_real_distribution<double> place(0, 10000);
  std::vector<Rect> scattered;
  for (int i = 0; i < 2000; ++i) {
    const double x = place(random), y = place(random);
    scattered.push_back({x, y, x + 5, y + 5});
  }
  const std::vector<Region> regions = Regions(scattered);
  EXPECT_FALSE(UniteRectangles(regions));
  EXPECT_DOUBLE_EQ(Area(Unite(regions)), Area(ClipperUnion(regions)));
}

}  // namespace
}  // namespace hostapp::geometry
