// "pathfinder" through the plug-in's CombineArt and the host's pathfinder,
// each beside Clipper alone doing the same work on the same polygons (the
// floor: the rest is flattening, reading the operands and building art):
// unite of 1,000 overlapping circles, intersect of rectangles over one
// common point, unite of scattered rectangles.
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "geometry/Polygons.h"
#include "model/ArtAreas.h"
#include "model/Document.h"
#include "objects/Pathfinder.h"
#include "sdk/SuiteList.h"

namespace {

// Generators with fixed seeds supply the shapes, so a plug-in run and its floor work on the same
// polygons. The plug-in runs go through RunPathfinder, which has ShapesDocument turn the shapes
// into path art, passes the handles to CombineArt and closes the document again. The floors
// flatten or convert their shapes before the timed loop and leave only the polygon work inside it.
// ShapesDocument ties the plug-in's global suite pointers to its own application, so those globals
// serve only while it lives.
constexpr double kKappa = 0.5522847498307936;

hostapp::PathData Circle(double cx, double cy, double r) {
  hostapp::PathData path;
  path.closed = true;
  // Handle length that makes one cubic follow a quarter circle closely; radius 10 gives about
  // 5.52.
  const double k = r * kKappa;
  auto seg = [](double x, double y, double inX, double inY, double outX, double outY) {
    return hostapp::PathSegment{{x, y}, {inX, inY}, {outX, outY}, false};
  };
  // Both handles of an anchor lie on the tangent, k to either side, so the quarters join smoothly.
  // The out handle must face the next anchor in the list; swapping in and out would twist the
  // outline into loops.
  path.segments = {seg(cx + r, cy, cx + r, cy - k, cx + r, cy + k), seg(cx, cy + r, cx + k, cy + r, cx - k, cy + r),
                   seg(cx - r, cy, cx - r, cy + k, cx - r, cy - k), seg(cx, cy - r, cx - k, cy - r, cx + k, cy - r)};
  return path;
}

hostapp::PathData Rectangle(double left, double top, double right, double bottom) {
  hostapp::PathData path;
  path.closed = true;
  // Handles that coincide with the anchor make the edges between corners straight.
  auto corner = [](double x, double y) { return hostapp::PathSegment{{x, y}, {x, y}, {x, y}, true}; };
  path.segments = {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
  return path;
}

// Every one covers (500, 500).
std::vector<hostapp::PathData> OverlappingRectangles(int count) {
  std::mt19937 random(5);
  // The gap between the ranges keeps the intersection from ever being empty: every rectangle
  // reaches from 495 or less to 505 or more on both axes.
  std::uniform_real_distribution<double> low(0, 495), high(505, 1000);
  std::vector<hostapp::PathData> rectangles;
  for (int i = 0; i < count; ++i) rectangles.push_back(Rectangle(low(random), high(random), high(random), low(random)));
  return rectangles;
}

// Spread so that about half the area is covered, many overlapping a few.
std::vector<hostapp::PathData> ScatteredRectangles(int count) {
  std::mt19937 random(3);
  // The square grows with the count, leaving 900 square units per rectangle, so the density is the
  // same at any count. The mean rectangle is 22.5 by 22.5, about 506 units of area, which covers
  // some 43 percent once overlaps are allowed for.
  const double side = 30 * std::sqrt(static_cast<double>(count));
  std::uniform_real_distribution<double> place(0, side), size(5, 40);
  std::vector<hostapp::PathData> rectangles;
  for (int i = 0; i < count; ++i) {
    const double x = place(random);
    const double y = place(random);
    rectangles.push_back(Rectangle(x, y + size(random), x + size(random), y));
  }
  return rectangles;
}

// Clipper works on integer coordinates, so each flattened point is scaled by kPolygonScale and
// rounded to the nearest integer. The results stay in that scaled space.
ClipperLib::Paths ClipperPaths(const std::vector<hostapp::PathData>& shapes) {
  ClipperLib::Paths paths;
  for (const hostapp::PathData& shape : shapes) {
    ClipperLib::Path path;
    for (const hostapp::geometry::Point& p : hostapp::FlattenPath(shape).points) {
      path.push_back({std::llround(p.x * hostapp::geometry::kPolygonScale), std::llround(p.y * hostapp::geometry::kPolygonScale)});
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<hostapp::PathData> Circles(int count) {
  std::mt19937 random(7);
  // The mean circle area is about 2,200, so 1,000 circles lie roughly six deep over the 600 by 600
  // field of centres.
  std::uniform_real_distribution<double> place(0, 600), radius(10, 40);
  std::vector<hostapp::PathData> circles;
  for (int i = 0; i < count; ++i) circles.push_back(Circle(place(random), place(random), radius(random)));
  return circles;
}

class ShapesDocument {
 public:
  ShapesDocument() {
    // The basic suite has to be in place before the list is acquired through it. The destructor
    // undoes the two steps in reverse, and as a member app_ outlives the destructor's body, so the
    // suites are released while their host still exists.
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  }
  ~ShapesDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  // Makes a new document and returns the handles in the order of the shapes. Adding each path at
  // the back keeps the first shape frontmost, so the list runs front to back. The handles refer to
  // art of this document and must not be used after Close.
  ArtList Fill(const std::vector<hostapp::PathData>& shapes) {
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    ArtList art;
    for (const hostapp::PathData& shape : shapes) {
      hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(layer));
      path.data = shape;
      art.push_back(app_.Documents().HandleOf(&path));
    }
    return art;
  }
  // Closes whichever document is current, so each call has to follow its own Fill.
  void Close() { app_.Documents().Close(app_.Documents().Current()); }

 private:
  hostapp::Application app_;
};

void RunPathfinder(benchmark::State& state, const std::vector<hostapp::PathData>& shapes, const char* mode) {
  ShapesDocument document;
  // Each iteration gets a new document, so no run starts from art an earlier one has combined.
  // Filling and closing happen with the timer paused, and a null result aborts, so a failed run
  // never yields a time.
  for (auto _ : state) {
    state.PauseTiming();
    const ArtList art = document.Fill(shapes);
    state.ResumeTiming();
    std::string error;
    if (CombineArt(art, mode, error) == nullptr) std::abort();
    state.PauseTiming();
    document.Close();
    state.ResumeTiming();
  }
}

void PathfinderUnite(benchmark::State& state) { RunPathfinder(state, Circles(static_cast<int>(state.range(0))), "unite"); }

void PathfinderIntersectRectangles(benchmark::State& state) {
  RunPathfinder(state, OverlappingRectangles(static_cast<int>(state.range(0))), "intersect");
}

void PathfinderUniteScatteredRectangles(benchmark::State& state) {
  RunPathfinder(state, ScatteredRectangles(static_cast<int>(state.range(0))), "unite");
}

// The common part, front to back, one Clipper run a rectangle.
void ClipperIntersectRectangles(benchmark::State& state) {
  const ClipperLib::Paths paths = ClipperPaths(OverlappingRectangles(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // The running result starts as the first rectangle, so at least one is required, and n
    // rectangles take n - 1 runs: 999 for 1,000.
    ClipperLib::Paths common{paths.front()};
    for (size_t i = 1; i < paths.size(); ++i) {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(common, ClipperLib::ptSubject, true);
      clipper.AddPath(paths[i], ClipperLib::ptClip, true);
      ClipperLib::Paths next;
      clipper.Execute(ClipperLib::ctIntersection, next, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      // The result becomes the next run's subject, so every run depends on the one before it.
      common = std::move(next);
    }
    benchmark::DoNotOptimize(common);
  }
}

void ClipperUniteScatteredRectangles(benchmark::State& state) {
  const ClipperLib::Paths paths = ClipperPaths(ScatteredRectangles(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    // All rectangles go in as subjects of a single run. They share one winding direction, so under
    // the nonzero rule overlaps add up and stay filled.
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    benchmark::DoNotOptimize(united);
  }
}

void ClipperUnion(benchmark::State& state) {
  const std::vector<hostapp::PathData> circles = Circles(static_cast<int>(state.range(0)));
  std::vector<hostapp::geometry::Polyline> outlines;
  // Flattened ahead of the loop, so that only AreaOf is timed.
  for (const hostapp::PathData& circle : circles) outlines.push_back(hostapp::FlattenPath(circle));
  for (auto _ : state) {
    benchmark::DoNotOptimize(hostapp::geometry::AreaOf(outlines, hostapp::geometry::FillRule::NonZero));
  }
}

}  // namespace

BENCHMARK(PathfinderUnite)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperUnion)->Arg(1000)->Unit(benchmark::kMillisecond);
// Three sizes, each ten times the last, show how the time grows; the floor below takes the same
// sizes so that the rows can be compared one to one.
BENCHMARK(PathfinderIntersectRectangles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperIntersectRectangles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PathfinderUniteScatteredRectangles)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperUniteScatteredRectangles)->Arg(100000)->Unit(benchmark::kMillisecond);
