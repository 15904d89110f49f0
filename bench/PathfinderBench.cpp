// "pathfinder" "unite" of 1,000 overlapping circles through the plug-in's
// CombineArt and the host's pathfinder, against Clipper's own union of the
// same flattened polygons (the floor: the rest is flattening, reading the
// operands and building art).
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

constexpr double kKappa = 0.5522847498307936;

hostapp::PathData Circle(double cx, double cy, double r) {
  hostapp::PathData path;
  path.closed = true;
  const double k = r * kKappa;
  auto seg = [](double x, double y, double inX, double inY, double outX, double outY) {
    return hostapp::PathSegment{{x, y}, {inX, inY}, {outX, outY}, false};
  };
  path.segments = {seg(cx + r, cy, cx + r, cy - k, cx + r, cy + k), seg(cx, cy + r, cx + k, cy + r, cx - k, cy + r),
                   seg(cx - r, cy, cx - r, cy + k, cx - r, cy - k), seg(cx, cy - r, cx - k, cy - r, cx + k, cy - r)};
  return path;
}

std::vector<hostapp::PathData> Circles(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 600), radius(10, 40);
  std::vector<hostapp::PathData> circles;
  for (int i = 0; i < count; ++i) circles.push_back(Circle(place(random), place(random), radius(random)));
  return circles;
}

class CirclesDocument {
 public:
  CirclesDocument() {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  }
  ~CirclesDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  ArtList Fill(const std::vector<hostapp::PathData>& circles) {
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    ArtList art;
    for (const hostapp::PathData& circle : circles) {
      hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(layer));
      path.data = circle;
      art.push_back(app_.Documents().HandleOf(&path));
    }
    return art;
  }
  void Close() { app_.Documents().Close(app_.Documents().Current()); }

 private:
  hostapp::Application app_;
};

void PathfinderUnite(benchmark::State& state) {
  const std::vector<hostapp::PathData> circles = Circles(static_cast<int>(state.range(0)));
  CirclesDocument document;
  for (auto _ : state) {
    state.PauseTiming();
    const ArtList art = document.Fill(circles);
    state.ResumeTiming();
    std::string error;
    benchmark::DoNotOptimize(CombineArt(art, "unite", error));
    state.PauseTiming();
    document.Close();
    state.ResumeTiming();
  }
}

void ClipperUnion(benchmark::State& state) {
  const std::vector<hostapp::PathData> circles = Circles(static_cast<int>(state.range(0)));
  std::vector<hostapp::geometry::Polyline> outlines;
  for (const hostapp::PathData& circle : circles) outlines.push_back(hostapp::FlattenPath(circle));
  for (auto _ : state) {
    benchmark::DoNotOptimize(hostapp::geometry::AreaOf(outlines, hostapp::geometry::FillRule::NonZero));
  }
}

}  // namespace

BENCHMARK(PathfinderUnite)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperUnion)->Arg(1000)->Unit(benchmark::kMillisecond);
