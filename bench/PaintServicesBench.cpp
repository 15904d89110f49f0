// PaintArtWithColor per art, the barcode road: one parser cycle per module
// rectangle of a QR code (4,000 modules), through the stand-in's suites.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "core/Suites.h"
#include "model/Document.h"
#include "paint/PaintServices.h"
#include "sdk/SuiteList.h"

namespace {

// Holds the host and the handles of empty path arts, one per module; they get no geometry because
// only painting is measured. The global sSPBasic is set for the object's lifetime, so only one may
// exist at a time.
class ModuleDocument {
 public:
  explicit ModuleDocument(int modules) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    hostapp::Document& doc = app_.Documents().New("modules");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    for (int i = 0; i < modules; ++i) art_.push_back(app_.Documents().HandleOf(&doc.NewArt(kPathArt, hostapp::AtBack(layer))));
  }
  ~ModuleDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  std::vector<AIArtHandle>& Art() { return art_; }

 private:
  hostapp::Application app_;
  std::vector<AIArtHandle> art_;
};

void BM_PaintArtWithColor(benchmark::State& state) {
  ModuleDocument doc(static_cast<int>(state.range(0)));
  PFieldColor black;
  black.colorSpace = "CMYK";
  black.channel_4 = 100;
  for (auto _ : state) {
    // The same arts are painted again in every pass, one call per art.
    for (AIArtHandle& art : doc.Art()) benchmark::DoNotOptimize(PaintArtWithColor(black, art, false));
  }
  // Counts arts, not passes: 4,000 arts painted in 8 ms show as 500,000 items per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PaintArtWithColor)->Arg(4000)->Unit(benchmark::kMillisecond);
