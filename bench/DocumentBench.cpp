// Documents: opening and saving native documents of 1,000 to 100,000
// paths, an open beside simdjson loading and parsing the same file, the text
// of a save beside nlohmann dumping the same text's tree (the libraries alone), and what undo recording adds to a command that changes one art of
// a 100,000-art document, through the real plug-in module and the script
// road. "Unrecorded" sends the same script message without the command
// boundary, so nothing is recorded; Undo and Redo are timed against saving
// the same document.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include "Application.h"
#include "files/DocumentFiles.h"
#include "files/NativeDocument.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/PluginMessages.h"
#include "tags/TagStorage.h"

namespace {

namespace fs = std::filesystem;

// One folder for the run's files, removed when the program ends.
struct RunFolder {
  fs::path path = fs::temp_directory_path() / ("zavik-document-bench-" + std::to_string(::getpid()));
  RunFolder() { fs::create_directories(path); }
  ~RunFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

const fs::path& BenchFolder() {
  static const RunFolder folder;
  return folder.path;
}

// A document of `paths` tagged rectangles in groups of ten.
hostapp::Document& Generate(hostapp::Application& app, int paths) {
  hostapp::Document& doc = app.Documents().New("bench");
  hostapp::Art& layer = *doc.CurrentLayerGroup();
  hostapp::Art* group = nullptr;
  for (int i = 0; i < paths; ++i) {
    if (i % 10 == 0) group = &doc.NewArt(kGroupArt, hostapp::AtBack(layer));
    hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(*group));
    const double x = (i % 100) * 5.0;
    const double y = (i / 100) * 5.0;
    path.data = hostapp::RectanglePath(AIRealRect{x, y + 4, x + 4, y}, false);
    const std::string text = "t" + std::to_string(i % 50);
    path.tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
  }
  return doc;
}

void BM_OpenNative(benchmark::State& state) {
  hostapp::Application app;
  const std::string file = (BenchFolder() / ("open-" + std::to_string(state.range(0)) + ".ai")).string();
  if (hostapp::WriteDocumentFile(Generate(app, static_cast<int>(state.range(0))), file) != kNoErr) std::abort();
  for (auto _ : state) {
    hostapp::Document* opened = nullptr;
    if (hostapp::OpenNativeDocument(app, file, -1, &opened) != kNoErr) std::abort();
    benchmark::DoNotOptimize(opened);
    state.PauseTiming();
    app.Documents().Close(opened);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenNative)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The library alone: the same file loaded and parsed into simdjson's DOM by
// a new parser each time, as an open does.
void BM_SimdjsonParse(benchmark::State& state) {
  hostapp::Application app;
  const std::string file = (BenchFolder() / ("parse-" + std::to_string(state.range(0)) + ".ai")).string();
  if (hostapp::WriteDocumentFile(Generate(app, static_cast<int>(state.range(0))), file) != kNoErr) std::abort();
  for (auto _ : state) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(file).get(text) != simdjson::SUCCESS) std::abort();
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(text).get(document) != simdjson::SUCCESS) std::abort();
    benchmark::DoNotOptimize(document);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimdjsonParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveNative(benchmark::State& state) {
  hostapp::Application app;
  hostapp::Document& doc = Generate(app, static_cast<int>(state.range(0)));
  const std::string file = (BenchFolder() / ("save-" + std::to_string(state.range(0)) + ".ai")).string();
  for (auto _ : state) {
    if (hostapp::WriteDocumentFile(doc, file) != kNoErr) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveNative)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The text a save writes, without the file.
void BM_SaveText(benchmark::State& state) {
  hostapp::Application app;
  hostapp::Document& doc = Generate(app, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(hostapp::NativeDocumentText(doc));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The library alone: a plain dump of the tree of the same text.
void BM_PlainDump(benchmark::State& state) {
  hostapp::Application app;
  const nlohmann::json tree = nlohmann::json::parse(hostapp::NativeDocumentText(Generate(app, static_cast<int>(state.range(0)))));
  for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainDump)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The started plug-in on a 100,000-art document (10,000 groups of nine
// paths, plus one path tagged "only").
class CommandFixture {
 public:
  CommandFixture() {
    std::string reason;
    plugin_ = app_.LoadPlugin(ZAVIK_PLUGIN_MODULE, reason);
    if (plugin_ == nullptr || app_.StartPlugin(plugin_) != kNoErr) std::abort();
    hostapp::Document& doc = Generate(app_, 90000);
    hostapp::Art& only = doc.NewArt(kPathArt, hostapp::AtBack(*doc.CurrentLayerGroup()));
    only.data = hostapp::RectanglePath(AIRealRect{0, 10, 10, 0}, false);
    only.tags.push_back(hostapp::ArtTag{MakeTagName("only"), "string", "only"});
    const void* table = nullptr;
    if (app_.Suites().Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, &table) != kNoErr) std::abort();
    document_ = static_cast<const AIDocumentSuite*>(table);
  }
  hostapp::Application& App() { return app_; }
  const AIDocumentSuite* DocumentSuite() const { return document_; }

  void Recorded(const char* command, const std::string& payload) { app_.SendScriptMessage(plugin_, command, payload); }
  void Unrecorded(const char* command, const std::string& payload) {
    AIScriptMessage message;
    message.inParam = app_.NewString(payload);
    message.outParam = app_.NewString("");
    app_.SendMessage(plugin_, kCallerAIScriptMessage, command, &message.d);
    app_.Strings().Dispose(message.inParam);
    app_.Strings().Dispose(message.outParam);
  }

 private:
  hostapp::Application app_;
  SPPluginRef plugin_ = nullptr;
  const AIDocumentSuite* document_ = nullptr;
};

CommandFixture& Fixture() {
  static CommandFixture* fixture = new CommandFixture();
  return *fixture;
}

struct OneArtCommand {
  const char* command;
  const char* payload;
};
constexpr OneArtCommand kCommands[] = {
    {"setTags", R"({"tagSearch":"only","tags":["seen"]})"},
    {"translate", R"({"tagSearch":"only","deltaX":1})"},
};

void BM_OneArtCommand(benchmark::State& state) {
  CommandFixture& fixture = Fixture();
  const OneArtCommand& c = kCommands[state.range(0)];
  const bool recorded = state.range(1) != 0;
  for (auto _ : state) {
    if (recorded) {
      fixture.Recorded(c.command, c.payload);
    } else {
      fixture.Unrecorded(c.command, c.payload);
    }
  }
  state.SetLabel(std::string(c.command) + (recorded ? " recorded" : " unrecorded"));
}
BENCHMARK(BM_OneArtCommand)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_UndoRedoOneArtCommand(benchmark::State& state) {
  CommandFixture& fixture = Fixture();
  fixture.Recorded("translate", R"({"tagSearch":"only","deltaX":1})");
  for (auto _ : state) {
    if (fixture.DocumentSuite()->Undo() != kNoErr || fixture.DocumentSuite()->Redo() != kNoErr) std::abort();
  }
}
BENCHMARK(BM_UndoRedoOneArtCommand)->Unit(benchmark::kMicrosecond);

void BM_SaveCommandDocument(benchmark::State& state) {
  CommandFixture& fixture = Fixture();
  const std::string file = (BenchFolder() / "command.ai").string();
  for (auto _ : state) {
    if (hostapp::WriteDocumentFile(*fixture.App().Documents().Current(), file) != kNoErr) std::abort();
  }
}
BENCHMARK(BM_SaveCommandDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
