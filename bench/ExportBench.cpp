// Export: "exportFile" as PDF per artboard of documents of 1,000 and
// 10,000 paths on 10 artboards, through the real plug-in module and the
// script road; and, for one item, the undo of its preparation (every path
// off the item's artboard disposed of) against the PDF writer's copy.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "Application.h"
#include "actions/ActionParams.h"
#include "files/VectorFiles.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "model/UndoHistory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArtboards = 10;
constexpr double kBoardWidth = 600;

fs::path BenchFolder() {
  fs::path folder = fs::temp_directory_path() / ("zavik-export-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// `paths` rectangles spread evenly over ten artboards side by side; the
// document is saved (it has a file), as the export needs.
hostapp::Document& Generate(hostapp::Application& app, int paths) {
  hostapp::Document& doc = app.Documents().New("bench");
  doc.artboards.clear();
  for (int b = 0; b < kArtboards; ++b) {
    hostapp::Artboard board;
    board.name = "Board " + std::to_string(b + 1);
    board.bounds = AIRealRect{b * (kBoardWidth + 20), 600, b * (kBoardWidth + 20) + kBoardWidth, 0};
    doc.artboards.push_back(board);
  }
  hostapp::Art& layer = *doc.CurrentLayerGroup();
  for (int i = 0; i < paths; ++i) {
    const int board = i % kArtboards;
    const int n = i / kArtboards;
    const double x = board * (kBoardWidth + 20) + (n % 100) * 5.0;
    const double y = (n / 100) * 5.0;
    hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(layer));
    path.data = hostapp::RectanglePath(AIRealRect{x, y + 4, x + 4, y}, false);
  }
  const fs::path file = BenchFolder() / ("source-" + std::to_string(paths) + ".ai");
  std::ofstream(file) << "saved";
  doc.filePath = file.string();
  return doc;
}

void BM_ExportPdfPerArtboard(benchmark::State& state) {
  hostapp::Application app;
  std::string reason;
  SPPluginRef plugin = app.LoadPlugin(ZAVIK_PLUGIN_MODULE, reason);
  if (plugin == nullptr || app.StartPlugin(plugin) != kNoErr) std::abort();
  Generate(app, static_cast<int>(state.range(0)));
  const std::string payload = R"({"formats":["pdf"],"exportAsMultiPage":false,"folderPath":[")" +
                              (BenchFolder() / "out").string() + R"("],"fileName":["board"]})";
  for (auto _ : state) {
    const auto reply = app.SendScriptMessage(plugin, "exportFile", payload);
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * kArtboards);
}
BENCHMARK(BM_ExportPdfPerArtboard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One item's undo: the paths of the other nine artboards go, then come back.
void BM_ItemUndo(benchmark::State& state) {
  hostapp::Application app;
  hostapp::Document& doc = Generate(app, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    app.BeginCommand();
    doc.History().SetMark();
    // Path i lies on artboard i % 10, and the layer lists them in that order.
    std::vector<hostapp::Art*> others;
    int index = 0;
    for (const auto& child : doc.CurrentLayerGroup()->children) {
      if (index++ % kArtboards != 0) others.push_back(&*child);
    }
    for (hostapp::Art* art : others) doc.Dispose(*art);
    state.ResumeTiming();
    bool selectionChanged = false;
    doc.History().Undo(selectionChanged);
    state.PauseTiming();
    app.EndCommand();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ItemUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The writer's copy of the item's document: one artboard's share of paths.
void BM_PdfWriterCopy(benchmark::State& state) {
  hostapp::Application app;
  hostapp::Document& doc = Generate(app, static_cast<int>(state.range(0)) / kArtboards);
  doc.artboards.resize(1);
  const std::string file = (BenchFolder() / "copy.pdf").string();
  const hostapp::ActionParamBlock parameters;
  for (auto _ : state) {
    if (hostapp::WritePdfCopy(doc, file, parameters) != kNoErr) std::abort();
  }
}
BENCHMARK(BM_PdfWriterCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
