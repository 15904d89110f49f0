// "text" mode 0 and outlining over 100 to 1,000 area-text frames of 200
// characters each: the cost per frame should stay flat, since each story
// is handled once and only changed stories are laid out again.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "TextDocument.h"
#include "text/StoryRanges.h"

namespace {

using bench::TextDocument;

void PerFrame(benchmark::State& state) {
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void TextModeZero(benchmark::State& state) {
  TextDocument document(static_cast<int>(state.range(0)));
  bench::ReplaceXAndYInTurn(state);
  PerFrame(state);
}

void OutlineText(benchmark::State& state) {
  std::unique_ptr<TextDocument> document;
  for (auto _ : state) {
    state.PauseTiming();
    document.reset();
    document = std::make_unique<TextDocument>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    ArtList outlines;
    std::string error;
    benchmark::DoNotOptimize(OutlineTextOfTaggedArt("", outlines, error));
  }
  PerFrame(state);
}

}  // namespace

BENCHMARK(TextModeZero)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlineText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
