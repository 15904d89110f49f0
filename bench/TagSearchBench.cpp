// Tag searches on generated documents of 1,000 to 100,000 art, through the
// stand-in host's suites: time per query and per art, the parts of a query
// (reading the document, evaluating), and single suite calls. Extra memory
// is measured by zavik_bench_memory, instruction counts by
// bench/callgrind-per-art; nothing here counts allocations. CssSelect* is
// the library alone: css-select (node) on markup of the same tree, with
// the same searches as selectors, checked to find as many art.
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "CssSelectProcess.h"
#include "GeneratedDocument.h"
#include "core/Suites.h"
#include "sdk/UnicodeString.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagText.h"

namespace {

using bench::GeneratedDocument;

benchmark::Counter PerArt(int64_t artCount) {
  return benchmark::Counter(static_cast<double>(artCount),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunSearch(benchmark::State& state, const std::string& search) {
  GeneratedDocument document(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    const ArtList art = FindArtByTagSearch(search);
    found = art.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["per_art"] = PerArt(state.range(0));
}

// css-select's selectAll of the same search on the same tree, timed by
// node. Skipped when node or the package is missing, or when the two sides
// do not find the same number of art.
void RunCssSelect(benchmark::State& state, const bench::NamedSearch& search) {
  std::optional<bench::CssSelectProcess> library;
  size_t expected = 0;
  {
    GeneratedDocument document(static_cast<int>(state.range(0)));
    expected = FindArtByTagSearch(search.text).size();
    library.emplace(document.Markup());
  }
  if (!library->Failure().empty()) {
    state.SkipWithError(library->Failure().c_str());
    return;
  }
  size_t found = 0;
  for (auto _ : state) {
    const std::optional<bench::SelectTiming> timing = library->Select(search.selector);
    if (!timing) {
      state.SkipWithError("node gave no answer");
      return;
    }
    state.SetIterationTime(timing->seconds);
    found = timing->found;
  }
  if (found != expected) {
    state.SkipWithError(("css-select found " + std::to_string(found) + " art, the tag search " +
                         std::to_string(expected)).c_str());
    return;
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["per_art"] = PerArt(state.range(0));
}

void CssSelectSingleTag(benchmark::State& state) { RunCssSelect(state, bench::kSearches[0]); }
void CssSelectCompound(benchmark::State& state) { RunCssSelect(state, bench::kSearches[1]); }
void CssSelectNegated(benchmark::State& state) { RunCssSelect(state, bench::kSearches[2]); }
void CssSelectTreeRelations(benchmark::State& state) { RunCssSelect(state, bench::kSearches[3]); }

// The evaluation alone, on an index read once: the plug-in's share of a
// search without the host calls that read the document.
void RunEvaluation(benchmark::State& state, const std::string& search) {
  GeneratedDocument document(static_cast<int>(state.range(0)));
  SearchIndex index;
  index.Build();
  const TokenList tokens = CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
  for (auto _ : state) {
    const Evaluation evaluation = EvaluateTokens(tokens, index);
    benchmark::DoNotOptimize(TokenSetToArtList(evaluation.result, index));
  }
  state.counters["per_art"] = PerArt(state.range(0));
}

// Reading the document into the index: one pass of host calls over every art.
void IndexBuild(benchmark::State& state) {
  GeneratedDocument document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SearchIndex index;
    index.Build();
    benchmark::DoNotOptimize(index.Size());
  }
  state.counters["per_art"] = PerArt(state.range(0));
}

void SingleTag(benchmark::State& state) { RunSearch(state, bench::kSearches[0].text); }
void Compound(benchmark::State& state) { RunSearch(state, bench::kSearches[1].text); }
void Negated(benchmark::State& state) { RunSearch(state, bench::kSearches[2].text); }
void TreeRelations(benchmark::State& state) { RunSearch(state, bench::kSearches[3].text); }

void EvaluateSingleTag(benchmark::State& state) { RunEvaluation(state, bench::kSearches[0].text); }
void EvaluateCompound(benchmark::State& state) { RunEvaluation(state, bench::kSearches[1].text); }
void EvaluateNegated(benchmark::State& state) { RunEvaluation(state, bench::kSearches[2].text); }
void EvaluateTreeRelations(benchmark::State& state) { RunEvaluation(state, bench::kSearches[3].text); }

// One checked suite call: the same art again and again (hot), or every art
// of the document in turn (streaming, as a search reads it).
void SuiteCallHot(benchmark::State& state) {
  GeneratedDocument document(1000);
  AIArtHandle art = document.Art()[5];
  for (auto _ : state) {
    ai_int16 type = 0;
    benchmark::DoNotOptimize(sAIArt->GetArtType(art, &type));
    benchmark::DoNotOptimize(type);
  }
}

void SuiteCallStreaming(benchmark::State& state) {
  GeneratedDocument document(static_cast<int>(state.range(0)));
  const std::vector<AIArtHandle>& all = document.Art();
  size_t next = 0;
  for (auto _ : state) {
    ai_int16 type = 0;
    benchmark::DoNotOptimize(sAIArt->GetArtType(all[next], &type));
    benchmark::DoNotOptimize(type);
    if (++next == all.size()) next = 0;
  }
}

void TagReadHot(benchmark::State& state) {
  GeneratedDocument document(1000);
  AIArtHandle art = document.Art()[5];
  ai::UnicodeString value;
  const char* name = nullptr;
  sAITag->GetNthTag(art, 0, &name);
  for (auto _ : state) {
    benchmark::DoNotOptimize(sAITag->GetTag(art, name, kAITagTypeString, value.Ref()));
  }
}

}  // namespace

BENCHMARK(SingleTag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Compound)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Negated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeRelations)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(CssSelectSingleTag)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CssSelectCompound)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CssSelectNegated)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CssSelectTreeRelations)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateSingleTag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateCompound)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateNegated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateTreeRelations)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(SuiteCallHot);
BENCHMARK(SuiteCallStreaming)->Arg(100000);
BENCHMARK(TagReadHot);

BENCHMARK_MAIN();
