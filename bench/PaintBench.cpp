// The colour walk, "cleanDocument"'s swatch clean-up and "mergeSwatches" on
// generated documents of 1,000 to 100,000 paths, each with one fill and one
// stroke drawn from 100 swatch colours, through the stand-in host's suites.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "core/Suites.h"
#include "model/Document.h"
#include "paint/ColorCallbacks.h"
#include "sdk/SuiteList.h"

namespace {

constexpr int kSwatches = 100;

// Swatches differ only in the first component: i = 7 gives 0.07, 0.5, 0, 0. An index below 100
// keeps that component below 1.
hostapp::Color SwatchColor(int i) { return {hostapp::ColorKind::Four, {i / 100.0, 0.5, 0, 0}}; }

// Owns the host and its painted document. The constructor sets the global sSPBasic and the
// destructor clears it, so only one may live at a time. The suites are released in the
// destructor's body, while app_ still exists.
class PaintedDocument {
 public:
  explicit PaintedDocument(int artCount) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    hostapp::Document& doc = app_.Documents().New("bench");
    for (int i = 0; i < kSwatches; ++i) {
      doc.paint.swatches.Insert(-1) = hostapp::Swatch{"S" + std::to_string(i), SwatchColor(i)};
    }
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    for (int i = 0; i < artCount; ++i) {
      hostapp::Art& art = doc.NewArt(kPathArt, hostapp::AtBack(layer));
      hostapp::ArtStyle style;
      hostapp::PaintField fill;
      // Only the first half of the swatches is used, so the clean-up removes half.
      fill.fill.color = SwatchColor(i % (kSwatches / 2));
      hostapp::PaintField stroke;
      stroke.kind = hostapp::PaintKind::Stroke;
      // The shift by 7 gives each art two different colours: art 45 is filled with swatch 45 and
      // stroked with swatch 2, since 52 wraps at 50.
      stroke.stroke.color = SwatchColor((i + 7) % (kSwatches / 2));
      style.paintFields = {fill, stroke};
      art.style = std::make_shared<const hostapp::ArtStyle>(style);
    }
    document_ = &doc;
  }
  ~PaintedDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  hostapp::Document& Doc() { return *document_; }

 private:
  hostapp::Application app_;
  hostapp::Document* document_ = nullptr;
};

// The cheapest possible visitor, so the figure is mostly the walk itself. The data pointer must be
// the int64_t counter that BM_ColorWalk passes, and altered is set to false because no colour is
// changed.
void CountVisit(AIColor*, void* data, AIErr* result, AIBoolean* altered) {
  ++*static_cast<int64_t*>(data);
  *result = kNoErr;
  *altered = false;
}

void BM_ColorWalk(benchmark::State& state) {
  const auto artCount = static_cast<int>(state.range(0));
  PaintedDocument document(artCount);
  int64_t visited = 0;
  for (auto _ : state) {
    AIBoolean changed = false;
    sAIPathStyle->AdjustObjectAIColors(nullptr, CountVisit, &visited, kAIVisitColorsReadOnly, &changed);
  }
  // Two paint fields per art, shown as seconds per field: 1,000 arts walked in 4 ms give 2
  // microseconds.
  state.counters["per_field"] = benchmark::Counter(static_cast<double>(artCount) * 2,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_CleanSwatches(benchmark::State& state) {
  const auto artCount = static_cast<int>(state.range(0));
  PaintedDocument document(artCount);
  for (auto _ : state) {
    // The clean-up shortens the swatch list, so each pass refills it off the clock. Trimming to at
    // most four entries before adding the hundred keeps the list from growing from pass to pass.
    // The art keeps its colours.
    state.PauseTiming();
    auto& list = document.Doc().paint.swatches;
    while (list.swatches.size() > 4) list.Remove(list.swatches.back().get());
    for (int i = 0; i < kSwatches; ++i) list.Insert(-1) = hostapp::Swatch{"S" + std::to_string(i), SwatchColor(i)};
    state.ResumeTiming();
    if (!RemoveUnusedSwatches()) state.SkipWithError("walk failed");
  }
}

void BM_MergeSwatches(benchmark::State& state) {
  const auto artCount = static_cast<int>(state.range(0));
  PaintedDocument document(artCount);
  for (auto _ : state) {
    // Resets only the swatch list, as in BM_CleanSwatches; the colours on the art are not touched
    // here.
    state.PauseTiming();
    auto& list = document.Doc().paint.swatches;
    while (list.swatches.size() > 4) list.Remove(list.swatches.back().get());
    for (int i = 0; i < kSwatches; ++i) list.Insert(-1) = hostapp::Swatch{"S" + std::to_string(i), SwatchColor(i)};
    state.ResumeTiming();
    // Every swatch merged into the first: every paint field is looked at
    // against 99 colours and most are recoloured.
    MergeSwatchesData data;
    // The target is the colour of swatch 0, and the loop below lists swatches 1 to 99. The values
    // repeat SwatchColor's formula, so a change there is needed here too. Building this list falls
    // inside the timed part.
    data.target = {kFourColor, {}};
    data.target.c.f = {0, 0.5, 0, 0};
    for (int i = 1; i < kSwatches; ++i) {
      AIColor color{kFourColor, {}};
      color.c.f = {i / 100.0, 0.5, 0, 0};
      data.colors.push_back(color);
    }
    AIBoolean changed = false;
    // The flags are 0 here, not kAIVisitColorsReadOnly as in BM_ColorWalk, because this callback
    // recolours what it matches.
    sAIPathStyle->AdjustObjectAIColors(nullptr, MergeColorsCallback, &data, 0, &changed);
  }
}

}  // namespace

BENCHMARK(BM_ColorWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanSwatches)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSwatches)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
