// "editArtboards" mode "rearrange" with the art taken along: 1,000
// artboards over 10,000 art, through the stand-in host's suites.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "core/Suites.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "model/Placement.h"
#include "objects/RearrangeArtboards.h"

namespace {

constexpr int kColumns = 40;
constexpr double kSide = 150;
constexpr double kStep = 400;

// Artboards of 150 pt spread 400 pt apart, 40 to a row from the canvas's
// top left, each with ten rectangles on it.
class ArtboardDocument {
 public:
  ArtboardDocument(int artboards, int artPerArtboard) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    doc.artboards.clear();
    for (int i = 0; i < artboards; ++i) {
      const double left = -8000 + (i % kColumns) * kStep;
      const double top = 8000 - (i / kColumns) * kStep;
      hostapp::Artboard board;
      board.name = "Artboard " + std::to_string(i + 1);
      board.bounds = {left, top, left + kSide, top - kSide};
      doc.artboards.push_back(board);
      for (int k = 0; k < artPerArtboard; ++k) {
        hostapp::Art& art = doc.NewArt(kPathArt, hostapp::AtBack(layer));
        const double x = left + 10 + k * 12;
        art.data = hostapp::RectanglePath({x, top - 10, x + 10, top - 20});
      }
    }
  }
  ~ArtboardDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }

 private:
  hostapp::Application app_;
};

// Alternates between a packed grid (⌈√n⌉ columns, gap 20) and the spread
// one it started as, so that every run moves every artboard and its art.
void Rearrange(benchmark::State& state) {
  const auto artboards = static_cast<int>(state.range(0));
  const auto artPerArtboard = static_cast<int>(state.range(1));
  ArtboardDocument document(artboards, artPerArtboard);
  RearrangeRequest packed;
  packed.layout = "gridByRow";
  RearrangeRequest spread = packed;
  spread.columns = kColumns;
  spread.gap = kStep - kSide;
  bool pack = true;
  for (auto _ : state) {
    ai::ArtboardList list;
    const RearrangeResult result = RearrangeArtboards(pack ? packed : spread, list);
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    pack = !pack;
  }
  state.counters["art"] = artboards * artPerArtboard;
}

}  // namespace

BENCHMARK(Rearrange)->Args({100, 10})->Args({1000, 10})->Unit(benchmark::kMillisecond);
