// "text" mode 0 and outlining over 100 to 1,000 area-text frames of 200
// characters each: the cost per frame should stay flat, since each story
// is handled once and only changed stories are laid out again.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "sdk/SuiteList.h"
#include "text/StoryRanges.h"
#include "text/TextCommand.h"
#include "text/Story.h"

namespace {

class TextDocument {
 public:
  explicit TextDocument(int frames) {
    sSPBasic = app_.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
    Fill(frames);
  }
  ~TextDocument() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }

  void Fill(int frames) {
    hostapp::Document& doc = app_.Documents().New("bench");
    hostapp::Art& layer = *doc.CurrentLayerGroup();
    std::u16string text = u"x";
    while (text.size() < 200) text += u" lorem ipsum";
    text.resize(200);
    for (int i = 0; i < frames; ++i) {
      hostapp::Art& frame = doc.NewArt(kTextFrameArt, hostapp::AtBack(layer));
      auto& data = *frame.As<hostapp::TextFrameData>();
      data.kind = hostapp::TextKind::Area;
      const double top = 700 - (i % 20) * 30;
      data.pathObject = doc.NewPathObject(frame, hostapp::RectanglePath({0, top, 400, top - 80}));
      data.story->Insert(0, text);
    }
  }

 private:
  hostapp::Application app_;
};

void PerFrame(benchmark::State& state) {
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void TextModeZero(benchmark::State& state) {
  TextDocument document(static_cast<int>(state.range(0)));
  bool forth = true;
  for (auto _ : state) {
    const std::string payload = forth ? R"({"searchText":"x","replaceText":"y","mode":0})"
                                      : R"({"searchText":"y","replaceText":"x","mode":0})";
    benchmark::DoNotOptimize(SearchReplaceText(payload));
    forth = !forth;
  }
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
