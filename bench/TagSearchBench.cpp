// Tag searches on generated documents of 1,000 to 100,000 art, through the
// stand-in host's suites: time per query and per art, and the peak of extra
// memory a query takes.
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "model/Document.h"
#include "sdk/SuiteList.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagText.h"
#include "tags/TagStorage.h"

namespace {

// Heap accounting for the "extra memory" figure.
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gPeakBytes{0};

void Count(int64_t bytes) {
  const int64_t live = gLiveBytes.fetch_add(bytes) + bytes;
  int64_t peak = gPeakBytes.load();
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
  }
}

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size + 16);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  Count(static_cast<int64_t>(size));
  return static_cast<char*>(block) + 16;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - 16;
  Count(-static_cast<int64_t>(*static_cast<size_t*>(block)));
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

namespace {

constexpr int kVocabulary = 50;

// The in-process host with the plug-in code's suites acquired and one
// generated document: groups of ten, each holding nine paths; every art has
// one to five tags "t0".."t49".
class GeneratedDocument {
 public:
  explicit GeneratedDocument(int artCount) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    std::mt19937 random(42);
    hostapp::Art* group = nullptr;
    for (int i = 0; i < artCount; ++i) {
      hostapp::Art* art = nullptr;
      if (i % 10 == 0) {
        group = &doc.NewArt(kGroupArt, hostapp::AtBack(layer));
        art = group;
      } else {
        art = &doc.NewArt(kPathArt, hostapp::AtBack(*group));
      }
      for (unsigned n = 1 + random() % 5; n > 0; --n) {
        std::string text = std::to_string(random() % kVocabulary);
        text.insert(text.begin(), 't');
        art->tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
      }
    }
  }
  ~GeneratedDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }

 private:
  hostapp::Application app_;
};

void RunSearch(benchmark::State& state, const std::string& search) {
  const auto artCount = static_cast<int>(state.range(0));
  GeneratedDocument document(artCount);
  size_t found = 0;
  int64_t extraPeak = 0;
  for (auto _ : state) {
    const int64_t before = gLiveBytes.load();
    gPeakBytes.store(before);
    const ArtList art = FindArtByTagSearch(search);
    extraPeak = std::max(extraPeak, gPeakBytes.load() - before);
    found = art.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["peak_MB"] = static_cast<double>(extraPeak) / (1024.0 * 1024.0);
  state.counters["per_art"] = benchmark::Counter(static_cast<double>(artCount),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// The evaluation alone, on an index read once: the plug-in's share of a
// search without the host calls that read the document.
void RunEvaluation(benchmark::State& state, const std::string& search) {
  const auto artCount = static_cast<int>(state.range(0));
  GeneratedDocument document(artCount);
  SearchIndex index;
  index.Build();
  const TokenList tokens = CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
  for (auto _ : state) {
    const Evaluation evaluation = EvaluateTokens(tokens, index);
    benchmark::DoNotOptimize(TokenSetToArtList(evaluation.result, index));
  }
  state.counters["per_art"] = benchmark::Counter(static_cast<double>(artCount),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// Reading the document into the index: one pass of host calls over every art.
void IndexBuild(benchmark::State& state) {
  const auto artCount = static_cast<int>(state.range(0));
  GeneratedDocument document(artCount);
  for (auto _ : state) {
    SearchIndex index;
    index.Build();
    benchmark::DoNotOptimize(index.Size());
  }
  state.counters["per_art"] = benchmark::Counter(static_cast<double>(artCount),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void EvaluateSingleTag(benchmark::State& state) { RunEvaluation(state, "t7"); }
void EvaluateCompound(benchmark::State& state) { RunEvaluation(state, "(t1 | t2) & t3 | t4 & !t5 & ^t1"); }
void EvaluateNegated(benchmark::State& state) { RunEvaluation(state, "!t7"); }
void EvaluateTreeRelations(benchmark::State& state) {
  RunEvaluation(state, "t1 > t2 | :children(t3) & :nthChild(t4, 2n+1)");
}

void SingleTag(benchmark::State& state) { RunSearch(state, "t7"); }
void Compound(benchmark::State& state) { RunSearch(state, "(t1 | t2) & t3 | t4 & !t5 & ^t1"); }
void Negated(benchmark::State& state) { RunSearch(state, "!t7"); }
void TreeRelations(benchmark::State& state) { RunSearch(state, "t1 > t2 | :children(t3) & :nthChild(t4, 2n+1)"); }

}  // namespace

BENCHMARK(SingleTag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Compound)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Negated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeRelations)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateSingleTag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateCompound)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateNegated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateTreeRelations)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
