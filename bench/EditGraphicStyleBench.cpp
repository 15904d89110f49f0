// "editGraphicStyle" through script messages of the real module: a request
// of one fill, one stroke and one post effect, replacing, applied to 1,000
// and 10,000 tagged rectangles. Replacing keeps every run's work the same.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "PluginModule.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "tags/TagStorage.h"

namespace {

// The tag searched for is the one NewDocument puts on its squares, so the two must change
// together.
constexpr const char* kRequest = R"({"tagSearch": "styled", "replace": true, "newStyle": {
  "paintFields": [
    {"mode": "add", "isFill": true, "color": {"colorSpace": "RGB", "channel_1": 200, "channel_2": 30}},
    {"mode": "add", "isFill": false, "color": {"colorSpace": "RGB", "channel_3": 255},
     "pFieldStroke": {"width": 2, "lineJoin": "round"}}],
  "postEffects": [{"mode": "add", "name": "Adobe Drop Shadow"}]}})";

// Keeps one host with the plug-in started and at most one benchmark document, which NewDocument
// replaces for each run.
class StyleFixture {
 public:
  StyleFixture() {
    std::string reason;
    plugin_ = app_.LoadPlugin(BenchPluginModule(), reason);
    if (plugin_ == nullptr || app_.StartPlugin(plugin_) != kNoErr) std::abort();
  }
  // A fresh document of `count` tagged squares.
  void NewDocument(int count) {
    if (document_ != nullptr) app_.Documents().Close(document_);
    document_ = &app_.Documents().New("bench");
    hostapp::Art& layer = *document_->CurrentLayerGroup();
    for (int i = 0; i < count; ++i) {
      hostapp::Art& path = document_->NewArt(kPathArt, hostapp::AtBack(layer));
      // A grid of 100 squares to a row, relying on integer division for the row: i = 250 gives x =
      // 1000 and y = 40. The step of 20 leaves gaps of 10 between squares.
      const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
      path.data = hostapp::RectanglePath(AIRealRect{x, y + 10, x + 10, y}, false);
      path.tags.push_back(hostapp::ArtTag{MakeTagName("styled"), "string", "styled"});
    }
  }
  std::string Edit() { return app_.SendScriptMessage(plugin_, "editGraphicStyle", kRequest).reply; }

 private:
  hostapp::Application app_;
  SPPluginRef plugin_ = nullptr;
  hostapp::Document* document_ = nullptr;
};

StyleFixture& Fixture() {
  // Created on first use and never deleted, so the plug-in is loaded and started once however many
  // times the library calls the benchmark function.
  static StyleFixture* fixture = new StyleFixture();
  return *fixture;
}

void BM_EditGraphicStyle(benchmark::State& state) {
  StyleFixture& fixture = Fixture();
  fixture.NewDocument(static_cast<int>(state.range(0)));
  // This first edit is untimed. It stops the run if the reply holds an error, and it means that
  // the timed edits meet art that has already been through the request once.
  const std::string reply = fixture.Edit();
  if (reply.find("\"error\"") != std::string::npos) {
    state.SkipWithError(reply.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Edit());
  // The inverted rate gives seconds per art: 10,000 squares edited in 50 ms read as 5
  // microseconds.
  state.counters["per_art"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EditGraphicStyle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
