// "fitToFrame" over 1 and 100 single-paragraph area frames of 200
// characters: the time and the story layouts of one fit. Only the fitted
// story is laid out again, so 100 frames should cost about 100 times one.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "sdk/SuiteList.h"
#include "text/TextFitting.h"

namespace {

class FittingDocument {
 public:
  explicit FittingDocument(int frames) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    document_ = &app_.Documents().New("bench");
    hostapp::Art& layer = *document_->CurrentLayerGroup();
    std::u16string text = u"x";
    while (text.size() < 200) text += u" lorem ipsum";
    text.resize(200);
    for (int i = 0; i < frames; ++i) {
      hostapp::Art& frame = document_->NewArt(kTextFrameArt, hostapp::AtBack(layer));
      auto& data = *frame.As<hostapp::TextFrameData>();
      data.kind = hostapp::TextKind::Area;
      const double left = (i % 10) * 500, top = 7000 - (i / 10) * 300;
      data.pathObject = document_->NewPathObject(frame, hostapp::RectanglePath({left, top, left + 400, top - 80}));
      data.story->Insert(0, text);
    }
  }
  ~FittingDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  uint64_t Layouts() const { return document_->textLayouts; }

 private:
  hostapp::Application app_;
  hostapp::Document* document_ = nullptr;
};

void FitToFrame(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  uint64_t layouts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<FittingDocument>(frames);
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
