// Barcodes: 1,000 version-2 QR codes ("ITEM-0001" …) drawn into one
// document through batches of the real plug-in module, beside zint
// encoding the same codes alone. The drawing should stay near 1 ms a code
// and not slow down as the document fills: the batch of the last hundred
// codes is timed against the first. A second run without the panel's tag
// notification shows the batch's own share. Drawn into documents that
// already hold 1,000 and 100,000 other paths, a code should cost the same.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <zint.h>

#include "Application.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "PluginModule.h"

namespace {

using json = nlohmann::json;
constexpr int kCodes = 1000;
constexpr int kSlice = 100;

std::string ItemData(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "ITEM-%04d", i + 1);
  return text;
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Version 2 holds "ITEM-0001" at level H.
json QrRequest(int i) { return {{"format", "QR Code"}, {"ecLevel", "H"}, {"data", ItemData(i)}}; }

void BM_ZintEncodeQr(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kCodes; ++i) {
      zint_symbol* symbol = ZBarcode_Create();
      symbol->symbology = BARCODE_QRCODE;
      symbol->option_1 = 4;
      const std::string data = ItemData(i);
      const int result = ZBarcode_Encode_and_Buffer_Vector(
          symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
      if (result >= 5) std::abort();
      benchmark::DoNotOptimize(symbol->vector);
      ZBarcode_Delete(symbol);
    }
  }
  state.counters["per_code"] =
      benchmark::Counter(kCodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZintEncodeQr)->Unit(benchmark::kMillisecond);

// With `tagNotify` the panel reads the tags of the selection after every
// batch, as it does by default (each code's united data stays selected);
// without it only the batch itself is timed, to tell the two apart.
void RunBarcodeBatches(benchmark::State& state, bool tagNotify) {
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<hostapp::Application>();
    hostapp::Application& app = *host;
    std::string reason;
    SPPluginRef plugin = app.LoadPlugin(BenchPluginModule(), reason);
    if (plugin == nullptr || app.StartPlugin(plugin) != kNoErr) std::abort();
    app.Documents().New("bench");
    if (!tagNotify) app.SendScriptMessage(plugin, "tagNotify", R"({"mode":"off"})");
    state.ResumeTiming();

    double first = 0, last = 0, total = 0;
    double firstCpu = 0, lastCpu = 0, totalCpu = 0;
    for (int slice = 0; slice < kCodes / kSlice; ++slice) {
      json items = json::array();
      for (int i = slice * kSlice; i < (slice + 1) * kSlice; ++i) {
        items.push_back({{"eventType", "com.zavik.event.barcode"}, {"data", QrRequest(i)}});
      }
      const std::string payload = json{{"data", items}}.dump();
      const auto start = std::chrono::steady_clock::now();
      const double startCpu = ThreadCpuSeconds();
      const std::string reply = app.SendScriptMessage(plugin, "batchCall", payload).reply;
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const double cpu = ThreadCpuSeconds() - startCpu;
      if (json::parse(reply).value("errorsPresent", true)) std::abort();
      total += seconds;
      totalCpu += cpu;
      if (slice == 0) first = seconds, firstCpu = cpu;
      last = seconds, lastCpu = cpu;
    }
    state.counters["first100_ms_per_code"] = first * 1000 / kSlice;
    state.counters["last100_ms_per_code"] = last * 1000 / kSlice;
    state.counters["last_over_first"] = last / first;
    state.counters["mean_ms_per_code"] = total * 1000 / kCodes;
    // The same in processor time, which a loaded machine inflates less.
    state.counters["cpu_first100_ms_per_code"] = firstCpu * 1000 / kSlice;
    state.counters["cpu_last100_ms_per_code"] = lastCpu * 1000 / kSlice;
    state.counters["cpu_last_over_first"] = lastCpu / firstCpu;
    state.counters["cpu_mean_ms_per_code"] = totalCpu * 1000 / kCodes;
    // Tearing the host down is not part of drawing the codes.
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  state.counters["per_code"] =
      benchmark::Counter(kCodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The codes of one batch of `kSlice`, drawn into a document of
// `state.range(0)` rectangles, with the panel's tag report after it.
void BM_BarcodeBatchInDocument(benchmark::State& state) {
  auto host = std::make_unique<hostapp::Application>();
  hostapp::Application& app = *host;
  std::string reason;
  SPPluginRef plugin = app.LoadPlugin(BenchPluginModule(), reason);
  if (plugin == nullptr || app.StartPlugin(plugin) != kNoErr) std::abort();
  hostapp::Document& document = app.Documents().New("bench");
  hostapp::Art& layer = *document.CurrentLayerGroup();
  hostapp::Art* firstFill = nullptr;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const double x = static_cast<double>(i % 300) * 2, y = static_cast<double>(i / 300) * 2;
    hostapp::Art& path = document.NewArt(kPathArt, hostapp::AtBack(layer));
    path.data = hostapp::RectanglePath({x, y + 1, x + 1, y}, false);
    if (firstFill == nullptr) firstFill = &path;
  }
  json items = json::array();
  for (int i = 0; i < kSlice; ++i) items.push_back({{"eventType", "com.zavik.event.barcode"}, {"data", QrRequest(i)}});
  const std::string payload = json{{"data", items}}.dump();
  for (auto _ : state) {
    const std::string reply = app.SendScriptMessage(plugin, "batchCall", payload).reply;
    // Checking the reply and taking the codes away (they go on top, so the
    // document keeps its size) are not part of drawing them.
    state.PauseTiming();
    if (json::parse(reply).value("errorsPresent", true)) std::abort();
    while (layer.children.front().get() != firstFill) document.Dispose(*layer.children.front());
    state.ResumeTiming();
  }
  state.counters["per_code"] =
      benchmark::Counter(kSlice, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarcodeBatchInDocument)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BarcodeBatch(benchmark::State& state) { RunBarcodeBatches(state, true); }
BENCHMARK(BM_BarcodeBatch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BarcodeBatchWithoutTagNotify(benchmark::State& state) { RunBarcodeBatches(state, false); }
BENCHMARK(BM_BarcodeBatchWithoutTagNotify)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
