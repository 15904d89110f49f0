// "fitToFrame" over 1 and 100 single-paragraph area frames of 200
// characters: the time and the story layouts of one fit. Only the fitted
// story is laid out again, so 100 frames should cost about 100 times one.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "TextDocument.h"
#include "text/TextFitting.h"

namespace {

void FitToFrame(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  uint64_t layouts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<bench::TextDocument>(frames);
    const uint64_t before = document->Layouts();
    state.ResumeTiming();
    benchmark::DoNotOptimize(FitText(R"({"fittingMethod":"fitToFrame"})"));
    state.PauseTiming();
    layouts += document->Layouts() - before;
    document.reset();
    state.ResumeTiming();
  }
  const double fits = static_cast<double>(frames) * static_cast<double>(state.iterations());
  state.counters["per_fit"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["layouts_per_fit"] = static_cast<double>(layouts) / fits;
}

}  // namespace

BENCHMARK(FitToFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
