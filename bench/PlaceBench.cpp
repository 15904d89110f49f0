// Placing: embedding a 4,000 × 4,000 PNG through the "place" command,
// against lodepng decoding the same file alone; and one image placed into
// 100 targets in mask mode, 1 and 16 megapixels, whose cost a target must
// not grow with the image, since the copies share their pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <lodepng.h>
#include <unistd.h>

#include "Application.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "tags/TagStorage.h"

namespace {

namespace fs = std::filesystem;

// A noisy RGB PNG of side × side pixels (noise keeps it from compressing
// to nothing), written once.
std::string ImageFile(unsigned side) {
  const fs::path folder = fs::temp_directory_path() / ("zavik-place-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / ("image-" + std::to_string(side) + ".png")).string();
  if (fs::exists(file)) return file;
  std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 3);
  uint32_t state = 12345;
  for (unsigned char& p : pixels) {
    state = state * 1664525u + 1013904223u;
    p = static_cast<unsigned char>(state >> 24);
  }
  if (lodepng::encode(file, pixels, side, side, LCT_RGB) != 0) std::abort();
  return file;
}

class PlaceFixture {
 public:
  PlaceFixture() {
    std::string reason;
    plugin_ = app_.LoadPlugin(ZAVIK_PLUGIN_MODULE, reason);
    if (plugin_ == nullptr || app_.StartPlugin(plugin_) != kNoErr) std::abort();
  }
  // A fresh document, with `targets` tagged squares.
  hostapp::Document& NewDocument(int targets) {
    if (document_ != nullptr) app_.Documents().Close(document_);
    document_ = &app_.Documents().New("bench");
    hostapp::Art& layer = *document_->CurrentLayerGroup();
    for (int i = 0; i < targets; ++i) {
      hostapp::Art& path = document_->NewArt(kPathArt, hostapp::AtBack(layer));
      const double x = (i % 10) * 60.0, y = (i / 10) * 60.0;
      path.data = hostapp::RectanglePath(AIRealRect{x, y + 50, x + 50, y}, false);
      path.tags.push_back(hostapp::ArtTag{MakeTagName("frame"), "string", "frame"});
    }
    return *document_;
  }
  void Place(const std::string& payload) { app_.SendScriptMessage(plugin_, "place", payload); }

 private:
  hostapp::Application app_;
  SPPluginRef plugin_ = nullptr;
  hostapp::Document* document_ = nullptr;
};

PlaceFixture& Fixture() {
  static PlaceFixture* fixture = new PlaceFixture();
  return *fixture;
}

void BM_DecodePngAlone(benchmark::State& state) {
  const std::string file = ImageFile(static_cast<unsigned>(state.range(0)));
  std::vector<unsigned char> bytes;
  lodepng::load_file(bytes, file);
  for (auto _ : state) {
    std::vector<unsigned char> pixels;
    unsigned w = 0, h = 0;
    if (lodepng::decode(pixels, w, h, bytes, LCT_RGB) != 0) std::abort();
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DecodePngAlone)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_EmbedPng(benchmark::State& state) {
  const std::string file = ImageFile(static_cast<unsigned>(state.range(0)));
  PlaceFixture& fixture = Fixture();
  const std::string payload = R"({"filePath":")" + file + R"("})";
  for (auto _ : state) {
    state.PauseTiming();
    fixture.NewDocument(0);
    state.ResumeTiming();
    fixture.Place(payload);
  }
}
BENCHMARK(BM_EmbedPng)->Arg(4000)->Unit(benchmark::kMillisecond);

// Per target: the time of one command over 100 targets, divided by 100.
void BM_MaskIntoTargets(benchmark::State& state) {
  const std::string file = ImageFile(static_cast<unsigned>(state.range(0)));
  PlaceFixture& fixture = Fixture();
  const std::string payload = R"({"filePath":")" + file + R"(","tagSearch":"frame","mode":"mask"})";
  for (auto _ : state) {
    state.PauseTiming();
    fixture.NewDocument(100);
    state.ResumeTiming();
    fixture.Place(payload);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MaskIntoTargets)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
