// "rasterize" of 1,000 paths into 4,000 × 4,000 pixels through the
// plug-in's RasterizeArtList and the host's renderer, against cairo drawing
// the same paths on an image surface (the floor: the rest is the art set,
// the pixel hand-over and the raster art), and CMYK against RGB.
#include <cairo.h>

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "model/Document.h"
#include "objects/Rasterize.h"
#include "sdk/SuiteList.h"

namespace {

// Paths builds one seeded list of filled shapes, ordered front to back, which both the plug-in
// runs and the cairo floor draw. Rasterize has PathsDocument turn the list into styled path art in
// a new document for each iteration and times only RasterizeArtList. CairoFloor draws the list
// itself, back to front and with y flipped, to arrive at the same stacking and orientation.
// PathsDocument also sets the plug-in's global suite pointers, so it must exist before
// RasterizeArtList is called.
constexpr double kSide = 4000;  // points, drawn at 72 ppi: pixels

struct BenchPath {
  hostapp::PathData path;
  hostapp::Color color;
};

hostapp::PathData Quad(double x, double y, double w, double h) {
  hostapp::PathData path;
  path.closed = true;
  auto seg = [](double px, double py) { return hostapp::PathSegment{{px, py}, {px, py}, {px, py}, true}; };
  // One curved side, so the renderer meets curves too.
  path.segments = {seg(x, y), seg(x + w, y), seg(x + w, y + h), seg(x, y + h)};
  // These two handles bend the right side outwards by a quarter of the width: with w = 300 they
  // stand 100 beyond the edge and the curve reaches 75.
  path.segments[1].out = {x + w + w / 3, y + h / 3};
  path.segments[2].in = {x + w + w / 3, y + 2 * h / 3};
  return path;
}

std::vector<BenchPath> Paths(int count) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0, kSide - 400), size(20, 400), unit(0, 1);
  std::vector<BenchPath> paths;
  for (int i = 0; i < count; ++i) {
    const double x = place(random), y = place(random);
    paths.push_back({Quad(x, y, size(random), size(random)),
                     hostapp::Color{hostapp::ColorKind::Three, {unit(random), unit(random), unit(random), 0}}});
  }
  // Two corners pin the area to the whole square.
  paths.push_back({Quad(0, 0, 1, 1), {}});
  // The pins come on top of the count, so 1,000 asks for 1,002 paths. Being last in the list, they
  // lie behind all the others.
  paths.push_back({Quad(kSide - 1, kSide - 1, 1, 1), {}});
  return paths;
}

class PathsDocument {
 public:
  PathsDocument() {
    // Set before the suites are acquired and cleared only after they are released; app_ is still
    // alive at both moments.
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  }
  ~PathsDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  ArtList Fill(const std::vector<BenchPath>& paths) {
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    ArtList art;
    for (const BenchPath& p : paths) {
      hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(layer));
      path.data = p.path;
      // The style is held as a shared constant, so it is copied, recoloured and put back as a new
      // object; other art holding the old one keeps its colour. The new path must already have a
      // paint field, or at(0) throws.
      hostapp::ArtStyle style = *path.style;
      style.paintFields.at(0).fill.color = p.color;
      path.style = std::make_shared<const hostapp::ArtStyle>(style);
      art.push_back(app_.Documents().HandleOf(&path));
    }
    return art;
  }
  void Close() { app_.Documents().Close(app_.Documents().Current()); }

 private:
  hostapp::Application app_;
};

void Rasterize(benchmark::State& state, uint32_t colorModel) {
  const std::vector<BenchPath> paths = Paths(static_cast<int>(state.range(0)));
  PathsDocument document;
  RasterOptions options;
  options.colorModel = colorModel;
  for (auto _ : state) {
    state.PauseTiming();
    const ArtList art = document.Fill(paths);
    state.ResumeTiming();
    if (RasterizeArtList(options, art) == nullptr) state.SkipWithError("rasterizing failed");
    state.PauseTiming();
    document.Close();
    state.ResumeTiming();
  }
}

// Both variants start from the same three-component colours, so their difference in time comes
// from the requested colour model.
void RasterizeRgb(benchmark::State& state) { Rasterize(state, kRasterRGB); }
void RasterizeCmyk(benchmark::State& state) { Rasterize(state, kRasterCMYK); }

void CairoFloor(benchmark::State& state) {
  const std::vector<BenchPath> paths = Paths(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kSide), static_cast<int>(kSide));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Together with the translation this maps y to 4000 - y: a point at y = 0 lands on the bottom
    // edge and one at 4000 on the top.
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, 0, -kSide);
    // Cairo paints later shapes over earlier ones, so the front-to-back list is walked from its
    // end.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
      const auto& s = it->path.segments;
      cairo_move_to(cr, s[0].anchor.h, s[0].anchor.v);
      for (size_t i = 0; i < s.size(); ++i) {
        const auto& from = s[i];
        // The modulo leads the last segment back to the first, closing the outline. Straight sides
        // go through the curve call as well, their handles lying on the anchors.
        const auto& to = s[(i + 1) % s.size()];
        cairo_curve_to(cr, from.out.h, from.out.v, to.in.h, to.in.v, to.anchor.h, to.anchor.v);
      }
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, it->color.values[0], it->color.values[1], it->color.values[2]);
      // Filling also clears the current path, so the next shape starts empty.
      cairo_fill(cr);
    }
    // Pending drawing has to be finished before the pixels are read directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}

}  // namespace

BENCHMARK(RasterizeRgb)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterizeCmyk)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoFloor)->Arg(1000)->Unit(benchmark::kMillisecond);
