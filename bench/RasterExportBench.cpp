// Raster export of one Letter artboard (612 × 792 points) holding about 500
// paths and a raster: "exportFile" through the real module and the script
// road as PNG and JPEG at 150 and 300 ppi (1275 × 1650 and 2550 × 3300
// pixels), and PSD and TIFF the same; and, in-process, the plug-in's own
// pixel work of one 300 ppi item (one tile read, the border cut, alpha
// moved last; the PSD and TIFF patches) with the most pixel-sized buffers
// alive at once as a counter. The libraries alone: cairo drawing the same
// page and libpng writing it.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include "Application.h"
#include "export/PsdTiffWriter.h"
#include "export/RasterPixels.h"
#include "export/RasterWriters.h"
#include "export/ResolutionPatching.h"
#include "model/Document.h"
#include "model/PathShapes.h"
#include "sdk/SuiteList.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;
constexpr int kPaths = 500;

// Allocations of at least this many bytes count as pixel buffers; the
// ones alive are remembered so that any delete finds them.
std::atomic<size_t> gLargeSize{SIZE_MAX};
std::mutex gLargeMutex;
std::array<void*, 64> gLarge{};
int gLargePeak = 0;

void RememberLarge(void* p) {
  std::lock_guard<std::mutex> lock(gLargeMutex);
  int alive = 0;
  bool kept = false;
  for (void*& slot : gLarge) {
    if (slot == nullptr && !kept) {
      slot = p;
      kept = true;
    }
    if (slot != nullptr) ++alive;
  }
  gLargePeak = std::max(gLargePeak, alive);
}

void ForgetLarge(void* p) {
  if (p == nullptr) return;
  std::lock_guard<std::mutex> lock(gLargeMutex);
  for (void*& slot : gLarge) {
    if (slot == p) slot = nullptr;
  }
}

void StartCounting(size_t bytes) {
  std::lock_guard<std::mutex> lock(gLargeMutex);
  gLarge.fill(nullptr);
  gLargePeak = 0;
  gLargeSize = bytes;
}

int StopCounting() {
  gLargeSize = SIZE_MAX;
  std::lock_guard<std::mutex> lock(gLargeMutex);
  return gLargePeak;
}

fs::path BenchFolder() {
  fs::path folder = fs::temp_directory_path() / ("zavik-raster-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// The artboard's paths in random colours and a 200 × 200 pixel raster
// placed over a quarter of it; the document has a file, as export needs.
hostapp::Document& Generate(hostapp::Application& app) {
  hostapp::Document& doc = app.Documents().New("raster-bench");
  doc.artboards.resize(1);
  doc.artboards[0].bounds = AIRealRect{0, kLetterHeight, kLetterWidth, 0};
  hostapp::Art& layer = *doc.CurrentLayerGroup();
  std::mt19937 random(5);
  std::uniform_real_distribution<double> x(0, kLetterWidth - 60), y(0, kLetterHeight - 60), size(4, 60), unit(0, 1);
  for (int i = 0; i < kPaths; ++i) {
    hostapp::Art& path = doc.NewArt(kPathArt, hostapp::AtBack(layer));
    const double left = x(random), bottom = y(random);
    path.data = hostapp::RectanglePath(AIRealRect{left, bottom + size(random), left + size(random), bottom}, false);
    hostapp::ArtStyle style = *path.style;
    style.paintFields.at(0).fill.color =
        hostapp::Color{hostapp::ColorKind::Three, {unit(random), unit(random), unit(random), 0}};
    path.style = std::make_shared<const hostapp::ArtStyle>(style);
  }
  hostapp::Art& raster = doc.NewArt(kRasterArt, hostapp::AtFront(layer));
  hostapp::RasterData& data = *raster.As<hostapp::RasterData>();
  data.pixelWidth = 200;
  data.pixelHeight = 200;
  data.colorSpace = 1;
  data.bitsPerPixel = 24;
  std::vector<uint8_t> pixels(200 * 200 * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  data.pixels = std::make_shared<const std::vector<uint8_t>>(std::move(pixels));
  data.box = AIRealRect{100, 700, 406, 394};
  const fs::path file = BenchFolder() / "source.ai";
  std::ofstream(file) << "saved";
  doc.filePath = file.string();
  return doc;
}

// The plug-in code linked in, its suites taken from a fresh application.
struct InProcessHost {
  InProcessHost() {
    sSPBasic = app.Suites().BasicSuite();
    if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  }
  ~InProcessHost() {
    ReleaseSuiteList(gImportSuites, gImportSuitesCount);
    sSPBasic = nullptr;
  }
  hostapp::Application app;
};

// The raster area the preparation gives the Letter artboard at 300 ppi:
// three pixels more on every side.
AIRealRect PreparedLetterArea() {
  const double border = 3 * 72.0 / 300;
  return AIRealRect{-border, kLetterHeight + border, kLetterWidth + border, -border};
}

const char* const kFormats[] = {"png", "jpg", "psd", "tif"};

// Args: format (0 PNG, 1 JPEG, 2 PSD, 3 TIFF), resolution.
void BM_ExportRasterItem(benchmark::State& state) {
  hostapp::Application app;
  std::string reason;
  SPPluginRef plugin = app.LoadPlugin(ZAVIK_PLUGIN_MODULE, reason);
  if (plugin == nullptr || app.StartPlugin(plugin) != kNoErr) std::abort();
  Generate(app);
  const std::string payload = std::string(R"({"formats":[")") + kFormats[state.range(0)] +
                              R"("],"artboardRange":"1","resolution":)" + std::to_string(state.range(1)) +
                              R"(,"folderPath":[")" + (BenchFolder() / "out").string() + R"("],"fileName":["page"]})";
  for (auto _ : state) {
    const auto reply = app.SendScriptMessage(plugin, "exportFile", payload);
    if (reply.reply.find("\"exportSuccessful\":true") == std::string::npos) state.SkipWithError(reply.reply.c_str());
    benchmark::DoNotOptimize(reply);
  }
  state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(BM_ExportRasterItem)
    ->Args({0, 150})
    ->Args({0, 300})
    ->Args({1, 150})
    ->Args({1, 300})
    ->Args({2, 150})
    ->Args({2, 300})
    ->Args({3, 150})
    ->Args({3, 300})
    ->Unit(benchmark::kMillisecond);

// The same page drawn by cairo alone on white paper and written by libpng
// (cairo's PNG writer) as an RGB file of the export's size: the library
// floor under a PNG export. Arg: resolution.
void BM_CairoLibpngPage(benchmark::State& state) {
  hostapp::Application app;
  hostapp::Document& doc = Generate(app);
  const double scale = static_cast<double>(state.range(0)) / 72;
  const int width = static_cast<int>(kLetterWidth * scale);
  const int height = static_cast<int>(kLetterHeight * scale);
  const std::string path = (BenchFolder() / "cairo.png").string();
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Artboard points (y up) to pixels (y down).
    cairo_matrix_t page;
    cairo_matrix_init(&page, scale, 0, 0, -scale, 0, kLetterHeight * scale);
    cairo_set_matrix(cr, &page);
    std::vector<const hostapp::Art*> backToFront;
    for (const auto& child : doc.CurrentLayerGroup()->children) backToFront.push_back(child.get());
    std::reverse(backToFront.begin(), backToFront.end());
    for (const hostapp::Art* art : backToFront) {
      if (const auto* raster = art->As<hostapp::RasterData>()) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, raster->pixelWidth, raster->pixelHeight);
        cairo_surface_flush(image);
        unsigned char* row = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        const uint8_t* rgb = raster->pixels->data();
        for (int y = 0; y < raster->pixelHeight; ++y, row += stride) {
          auto* out = reinterpret_cast<uint32_t*>(row);
          for (int x = 0; x < raster->pixelWidth; ++x, rgb += 3) out[x] = (uint32_t{rgb[0]} << 16) | (rgb[1] << 8) | rgb[2];
        }
        cairo_surface_mark_dirty(image);
        const AIRealRect& box = raster->box;
        cairo_save(cr);
        cairo_translate(cr, box.left, box.top);
        cairo_scale(cr, (box.right - box.left) / raster->pixelWidth, (box.bottom - box.top) / raster->pixelHeight);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
      } else if (const auto* shape = art->As<hostapp::PathData>()) {
        for (const hostapp::PathSegment& segment : shape->segments) cairo_line_to(cr, segment.anchor.h, segment.anchor.v);
        cairo_close_path(cr);
        const auto& color = art->style->paintFields.at(0).fill.color.values;
        cairo_set_source_rgb(cr, color[0], color[1], color[2]);
        cairo_fill(cr);
      }
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) state.SkipWithError("not written");
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_CairoLibpngPage)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

// The plug-in's pixel work of one item (args: resolution, alpha): the
// raster with its three-pixel border read in one tile, cut, and for a PNG
// with alpha the alpha moved last.
void BM_PluginPixelWork(benchmark::State& state) {
  hostapp::Application app;
  sSPBasic = app.Suites().BasicSuite();
  if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  hostapp::Document& doc = app.Documents().New("pixels");
  const int width = static_cast<int>(kLetterWidth * state.range(0) / 72) + 6;
  const int height = static_cast<int>(kLetterHeight * state.range(0) / 72) + 6;
  hostapp::Art& art = doc.NewArt(kRasterArt, hostapp::AtFront(*doc.CurrentLayerGroup()));
  hostapp::RasterData& data = *art.As<hostapp::RasterData>();
  data.pixelWidth = width;
  data.pixelHeight = height;
  const bool alpha = state.range(1) != 0;  // a PNG with alpha, else a JPEG's RGB
  const size_t channels = alpha ? 4 : 3;
  data.colorSpace = alpha ? 0x11 : 1;
  data.bitsPerPixel = static_cast<int32_t>(8 * channels);
  data.pixels =
      std::make_shared<const std::vector<uint8_t>>(static_cast<size_t>(width) * height * channels, uint8_t{200});
  data.box = AIRealRect{0, kLetterHeight, kLetterWidth, 0};
  const AIArtHandle raster = app.Documents().HandleOf(&art);
  StartCounting(static_cast<size_t>(width - 6) * (height - 6));  // a pixel buffer of one channel or more
  for (auto _ : state) {
    // As the PNG writer does it: cut and reordered in place.
    bool ok = false;
    PixelBuffer image = ReadRasterPixels(raster, ok);
    if (!ok || !CropPixelBuffer(image, 3, 3, image)) state.SkipWithError("pixels not read");
    if (alpha && !ReorderPixelChannels(image, image)) state.SkipWithError("not reordered");
    benchmark::DoNotOptimize(image.data.data());
  }
  state.counters["buffersAlive"] = StopCounting();
  ReleaseSuiteList(gImportSuites, gImportSuitesCount);
  sSPBasic = nullptr;
}
BENCHMARK(BM_PluginPixelWork)->Args({150, 1})->Args({300, 1})->Args({150, 0})->Args({300, 0})->Unit(benchmark::kMillisecond);

// The PNG writer in-process on the prepared area of a transparent 300 ppi
// item: the most pixel-sized buffers alive at once, the host's raster
// among them.
void BM_PngWriterBuffers(benchmark::State& state) {
  InProcessHost host;
  hostapp::Document& doc = Generate(host.app);
  const AIRealRect area = PreparedLetterArea();
  const nlohmann::json item = {{"resolution", 300}, {"fileResolution", 300}, {"transparentBackground", true}};
  const std::string path = (BenchFolder() / "writer.png").string();
  int peak = 0;
  for (auto _ : state) {
    StartCounting(static_cast<size_t>(kLetterWidth * 300 / 72) * static_cast<size_t>(kLetterHeight * 300 / 72));
    std::string error;
    if (!ExportPng(item, ai::FilePath(ai::UnicodeString(path)), area, error)) state.SkipWithError("not written");
    peak = std::max(peak, StopCounting());
    state.PauseTiming();
    doc.Dispose(*doc.CurrentLayerGroup()->children.front());  // the raster the writer made
    state.ResumeTiming();
  }
  state.counters["buffersAlive"] = peak;
}
BENCHMARK(BM_PngWriterBuffers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The PSD or TIFF writer in-process on the prepared area of a transparent
// 300 ppi item: the most pixel-sized buffers alive at once, the host's
// rasters and its file writer's among them. Arg: 0 PSD, 1 TIFF.
void BM_PsdTiffWriterBuffers(benchmark::State& state) {
  InProcessHost host;
  hostapp::Document& doc = Generate(host.app);
  const AIRealRect area = PreparedLetterArea();
  const nlohmann::json item = {{"resolution", 300}, {"fileResolution", 300}, {"transparentBackground", true}};
  const std::string format = state.range(0) == 0 ? "psd" : "tif";
  const std::string path = (BenchFolder() / ("writer." + format)).string();
  int peak = 0;
  for (auto _ : state) {
    StartCounting(static_cast<size_t>(kLetterWidth * 300 / 72) * static_cast<size_t>(kLetterHeight * 300 / 72));
    std::string error;
    if (!ExportPsdTiff(item, ai::FilePath(ai::UnicodeString(path)), format, area, error)) {
      state.SkipWithError("not written");
    }
    peak = std::max(peak, StopCounting());
    state.PauseTiming();
    auto& children = doc.CurrentLayerGroup()->children;  // the raster and the trimmed art the writer made
    doc.Dispose(*children.front());
    doc.Dispose(*children.front());
    state.ResumeTiming();
  }
  state.counters["buffersAlive"] = peak;
  state.SetLabel(format);
}
BENCHMARK(BM_PsdTiffWriterBuffers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plug-in's patches of a written 300 ppi file: the PSD's resolution,
// the TIFF's resolution and its metadata tags. Arg: 0 PSD, 1 TIFF.
void BM_ResolutionPatches(benchmark::State& state) {
  InProcessHost host;
  Generate(host.app);
  const AIRealRect area = PreparedLetterArea();
  const nlohmann::json item = {{"resolution", 300}, {"fileResolution", 300}};
  const bool psd = state.range(0) == 0;
  const std::string path = (BenchFolder() / (psd ? "patch.psd" : "patch.tif")).string();
  std::string error;
  if (!ExportPsdTiff(item, ai::FilePath(ai::UnicodeString(path)), psd ? "psd" : "tif", area, error)) std::abort();
  for (auto _ : state) {
    const bool patched = psd ? SetPsdResolution(path, 150, error)
                             : SetTiffResolution(path, 150, error) && RemoveTiffTags(path, {700, 33723, 34377, 34665}, error);
    if (!patched) state.SkipWithError(error.c_str());
  }
  state.SetLabel(psd ? "psd" : "tif");
}
BENCHMARK(BM_ResolutionPatches)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts the large allocations alive; everything else passes through.
// The replacements pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (size >= gLargeSize.load()) RememberLarge(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (gLargeSize.load() != SIZE_MAX) ForgetLarge(p);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

BENCHMARK_MAIN();
