// hostsim run as a user runs it: its output and exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include <lodepng.h>
#include <png.h>

#include "HostsimRun.h"

namespace {

// The arguments are shell text, which is why JSON is passed in single quotes. With withErrors the
// tool's messages on its error stream are part of the output as well; without it a test sees the
// replies alone.
testing_support::HostsimRun Hostsim(const std::string& arguments, bool withErrors = false) {
  return testing_support::RunHostsim(HOSTSIM_PATH, arguments, withErrors);
}

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("hostsim-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(Hostsim, VersionByEventAndByScript) {
  // A bare command name goes to the plug-in as a panel event, and --script sends it down the
  // script road; both must give the same version.
  for (const char* arguments : {"version '{}'", "--script version '{}'"}) {
    const testing_support::HostsimRun run = Hostsim(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments;
    const auto reply = nlohmann::json::parse(run.out);
    EXPECT_EQ(reply["eventType"], "version");
    EXPECT_EQ(reply["version"], "2.0.0.5786");
  }
}

TEST(Hostsim, RunsAFileOfRequests) {
  const auto path = std::filesystem::temp_directory_path() / ("hostsim-run-" + std::to_string(::getpid()) + ".jsonl");
  // The lines cover the accepted shapes: an event with data as an object, a blank line, a script
  // whose data is a string holding JSON, and an event with no data at all.
  std::ofstream(path) << R"({"event":"comment","data":{"uid":"1"}})" << "\n\n"
                      << R"({"script":"comment","data":"{\"uid\":\"2\"}"})" << "\n"
                      << R"({"event":"tagNotifyOff"})" << "\n";
  const testing_support::HostsimRun run = Hostsim("--run " + path.string());
  EXPECT_EQ(run.exitCode, 0);
  // Two output lines for four input lines: the blank one is skipped and tagNotifyOff answers
  // nothing.
  EXPECT_EQ(run.out, "{\"eventType\":\"comment\",\"uid\":\"1\"}\n{\"eventType\":\"comment\",\"uid\":\"2\"}\n");
  // Opening the stream again truncates the file, so the bad line is its whole content.
  std::ofstream(path) << "not json\n";
  EXPECT_EQ(Hostsim("--run " + path.string()).exitCode, 1);
  std::filesystem::remove(path);
}

TEST(Hostsim, ExitCodes) {
  EXPECT_EQ(Hostsim("--help").exitCode, 0);
  EXPECT_NE(Hostsim("--help").out.find("usage:"), std::string::npos);
  // Exit code 1 stands for arguments the tool can't use, here no command, an unknown option and a
  // size without "x". Code 2 is kept for a plug-in that can't be loaded.
  EXPECT_EQ(Hostsim("").exitCode, 1);
  EXPECT_EQ(Hostsim("--bogus version").exitCode, 1);
  EXPECT_EQ(Hostsim("--new 10 version").exitCode, 1);
  EXPECT_EQ(Hostsim("--plugin /nonexistent/com.zavik.aip version").exitCode, 2);
}

TEST(Hostsim, AnUnknownPanelCommandSaysNoReplyCame) {
  const testing_support::HostsimRun run = Hostsim("noSuchCommand '{}'", true);
  // A command nobody listens for is reported but is not a failure, so the exit code stays 0.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("no reply came"), std::string::npos) << run.out;
  // tagNotifyOn gives no reply either, but the plug-in does listen for it, so even the error
  // stream stays empty.
  EXPECT_EQ(Hostsim("tagNotifyOn '{}'", true).out, "");
}

// Replies of a --run file line up with its lines only if a line that
// answers nothing is named.
TEST(Hostsim, ARunLineNobodyListensForIsNamedWithItsLine) {
  const auto path = TempPath("unheard.jsonl");
  std::ofstream(path) << R"({"event":"comment","data":{"uid":"1"}})" << "\n"
                      << R"({"event":"noSuchCommand"})" << "\n\n"
                      << R"({"event":"tagNotifyOn"})" << "\n"
                      << R"({"event":"alsoUnknown"})" << "\n";
  const testing_support::HostsimRun run = Hostsim("--run " + path.string(), true);
  EXPECT_EQ(run.exitCode, 0);
  const std::string where = "hostsim: " + path.string();
  // Full equality also pins the order: the messages follow the reply of the earlier line, although
  // they come from another stream.
  EXPECT_EQ(run.out, "{\"eventType\":\"comment\",\"uid\":\"1\"}\n" + where +
                         ":2: no reply came: the plug-in does not listen for noSuchCommand\n" + where +
                         ":5: no reply came: the plug-in does not listen for alsoUnknown\n");
  std::filesystem::remove(path);
}

// A document opened by a relative path is the one its absolute path names.
TEST(Hostsim, DocumentsAreKnownByTheirAbsolutePath) {
  const auto document = TempPath("relative.json");
  std::filesystem::copy_file(std::string(HOSTSIM_FIXTURES) + "/tagged-shapes.json", document,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string absolute = document.string();
  const std::string relative = std::filesystem::relative(document).string();
  // The relative form depends on the working directory; the check makes sure that it really
  // differs from the absolute one before the test relies on it.
  ASSERT_NE(relative.front(), '/');
  const auto requests = TempPath("relative.jsonl");
  // The first request asks for the already open document by its absolute path, and the second
  // names it the same way as documentName. Both can succeed only if the "./" path given to --open
  // was resolved to that same path.
  std::ofstream(requests)
      << nlohmann::json{{"script", "openFile"}, {"data", {{"filePath", absolute}}}}.dump() << "\n"
      << nlohmann::json{{"event", "duplicate"}, {"data", {{"tagSearch", "row"}, {"documentName", absolute}}}}.dump()
      << "\n";
  // --open comes after --new so that the opened file is the current document when the requests
  // start.
  const testing_support::HostsimRun run = Hostsim("--new 100x100 --open ./" + relative + " --run " + requests.string());
  EXPECT_EQ(run.exitCode, 0);
  std::istringstream lines(run.out);
  std::string opened, duplicated;
  std::getline(lines, opened);
  std::getline(lines, duplicated);
  // value() with a default turns a missing key into a plain test failure instead of an exception.
  EXPECT_EQ(nlohmann::json::parse(opened).value("isOpen", false), true) << opened;
  EXPECT_FALSE(nlohmann::json::parse(duplicated).contains("error")) << duplicated;
  std::filesystem::remove(document);
  std::filesystem::remove(requests);
}

TEST(Hostsim, TheLastDocumentGivenIsCurrent) {
  const auto saved = TempPath("current.json");
  const std::string fixture = std::string(HOSTSIM_FIXTURES) + "/layers.json";
  // --save writes the current document, so the width in the saved file tells which of the two was
  // current. The fixture must not be 100 wide, or the two orders would look alike.
  ASSERT_EQ(Hostsim("--new 100x50 --open " + fixture + " --save " + saved.string() + " comment '{}'").exitCode, 0);
  EXPECT_NE(nlohmann::json::parse(std::ifstream(saved))["width"], 100);
  // The same arguments in the other order: now the new document comes last and is the one saved.
  ASSERT_EQ(Hostsim("--open " + fixture + " --new 100x50 --save " + saved.string() + " comment '{}'").exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(saved))["width"], 100);
  std::filesystem::remove(saved);
}

// Every line is checked before the first runs: a bad line runs nothing
// and saves nothing.
TEST(Hostsim, ABadRunLineRunsNothing) {
  const auto path = TempPath("bad.jsonl");
  const auto saved = TempPath("bad-save.json");
  std::ofstream(path) << R"({"event":"comment","data":{"uid":"1"}})" << "\n"
                      << R"({"event":"comment","data":)" << std::string(5000, '[') << std::string(5000, ']') << "}\n"
                      << "not json\n";
  const testing_support::HostsimRun run = Hostsim("--new 100x100 --save " + saved.string() + " --run " + path.string(), true);
  EXPECT_EQ(run.exitCode, 1);
  // A reply of the first line would contain "comment", so its absence shows that the valid line
  // didn't run either.
  EXPECT_EQ(run.out.find("comment"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(":2: nested deeper than 4096 levels"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(saved));
  std::filesystem::remove(path);
}

TEST(Hostsim, DocumentSizesAndModulesAreChecked) {
  // Too large, negative and zero sides are all refused as bad arguments, while 8191.5 a side is
  // still accepted below.
  for (const char* size : {"10000x10000", "-5x10", "0x10"}) {
    EXPECT_EQ(Hostsim(std::string("--new ") + size + " version").exitCode, 1) << size;
  }
  EXPECT_EQ(Hostsim("--new 8191.5x8191.5 version").exitCode, 0);
  const testing_support::HostsimRun missing = Hostsim("--plugin /nonexistent/com.zavik.aip version", true);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.out.find("/nonexistent/com.zavik.aip: no such module"), std::string::npos) << missing.out;
}

TEST(Hostsim, RendersTheDocumentOrOneArtboardAfterTheRequests) {
  const auto png = TempPath("render.png");
  // Sizes follow from 72 points to the inch: 100x50 points give 100x50 pixels by default and
  // 200x100 at 144 ppi. At 36 ppi, half scale, the fixture's artboard gives 200x150. That case
  // must stay last, because the pixel check after the loop reads its image.
  struct Case {
    std::string arguments;
    unsigned width, height;
  };
  const Case cases[] = {
      {"--new 100x50 --render " + png.string() + " version", 100, 50},
      {"--new 100x50 --render " + png.string() + " --ppi 144 version", 200, 100},
      {"--open " HOSTSIM_FIXTURES "/tagged-shapes.json --render " + png.string() + " --artboard 1 --ppi 36 version",
       200, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Without this, an image left by the previous case could pass for the output of this one.
    std::filesystem::remove(png);
    ASSERT_EQ(Hostsim(c.arguments).exitCode, 0);
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(pixels, width, height, png.string(), LCT_RGB, 8), 0u);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  // The last one drew the shapes: the "red" square's middle is painted.
  std::vector<unsigned char> pixels;
  unsigned width = 0, height = 0;
  ASSERT_EQ(lodepng::decode(pixels, width, height, png.string(), LCT_RGB, 8), 0u);
  // Rows run from the top while document y runs upwards. On the 300-point board, y 265 is 35 below
  // the top, so point (35, 265) falls on column 17, row 17 at half scale. With 200 pixels a row
  // that is pixel 3417, byte 10251.
  const size_t middle = (static_cast<size_t>(width) * 17 + 17) * 3;  // (35, 265) at half scale
  // Converted to int so that a failure prints numbers; white would mean the bare page.
  EXPECT_NE(std::vector<int>(pixels.begin() + middle, pixels.begin() + middle + 3), (std::vector<int>{255, 255, 255}));
  std::filesystem::remove(png);

  const testing_support::HostsimRun noBoard = Hostsim("--new 100x50 --render " + png.string() + " --artboard 2 version", true);
  EXPECT_EQ(noBoard.exitCode, 1);
  EXPECT_NE(noBoard.out.find("--artboard 2: the document has 1 artboard(s)"), std::string::npos);
  // --ppi without --render is refused, and so is a resolution of 0.
  EXPECT_EQ(Hostsim("--new 100x50 --ppi 144 version").exitCode, 1);
  EXPECT_EQ(Hostsim("--new 100x50 --render x.png --ppi 0 version").exitCode, 1);
  EXPECT_NE(Hostsim("--help").out.find("--render OUT.png"), std::string::npos);
}

// Placed files and symbols whose content shows itself again, directly or
// through one another: drawing stops at a fixed depth instead of taking the
// host down.
TEST(Hostsim, RendersContentThatShowsItselfToABoundedDepth) {
  using nlohmann::json;
  const auto folder = TempPath("loops");
  std::filesystem::create_directories(folder);
  // The matrix shrinks each level to 0.9, so nested copies stay visible for long: after ten levels
  // a side of 50 is still about 17. The drawing can't be expected to end by vanishing early.
  auto placed = [&](const std::string& file) {
    return json{{"type", "placed"}, {"file", (folder / file).string()}, {"box", {0, 50, 50, 0}},
                {"matrix", {0.9, 0, 0, 0.9, 2, 2}}};
  };
  auto document = [](json art, json symbols = json::array()) {
    return json{{"format", "hostsim-document"}, {"width", 60}, {"height", 60}, {"symbols", symbols},
                {"layers", {{{"art", art}}}}};
  };
  const json red = {{"type", "path"}, {"rect", {0, 10, 10, 0}}};
  const json instance = {{"type", "symbol"}, {"symbol", "S"}};
  struct Case {
    const char* name;
    // The files refer to one another by absolute paths in the shared folder, so all of a case's
    // files are written before the first is opened.
    std::vector<std::pair<std::string, json>> files;  // the first is opened
  };
  const Case cases[] = {
      {"a file that places itself", {{"self.ai", document({red, placed("self.ai")})}}},
      {"two files that place each other",
       {{"a.ai", document({red, placed("b.ai")})}, {"b.ai", document({placed("a.ai")})}}},
      {"a symbol showing a file that shows the symbol",
       {{"doc.ai", document({instance}, {{{"name", "S"}, {"art", placed("inner.ai")}}})},
        {"inner.ai", document({red, instance})}}},
  };
  const auto png = folder / "render.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, content] : c.files) std::ofstream(folder / name) << content.dump();
    std::filesystem::remove(png);
    const testing_support::HostsimRun run =
        Hostsim("--open " + (folder / c.files.front().first).string() + " --render " + png.string() + " version", true);
    // A host that ran out of stack would end with another exit code; the decoded image then shows
    // that the page was still written at its full width.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    EXPECT_EQ(lodepng::decode(pixels, width, height, png.string(), LCT_RGB, 8), 0u);
    EXPECT_EQ(width, 60u);
  }
  std::filesystem::remove_all(folder);
}

// --render stores the page the way lodepng's default settings do (its
// automatic colour type, filters and deflate): the file libpng reads back
// is the one lodepng writes from the same pixels.
TEST(Hostsim, RenderWritesThePngLodepngDefaultsWrite) {
  using nlohmann::json;
  const auto folder = TempPath("render-png");
  std::filesystem::create_directories(folder);
  const auto rgbFill = [](double r, double g, double b) {
    return json{{"paintFields", {{{"kind", "fill"}, {"color", {{"rgb", {r, g, b}}}}}}}};
  };
  json blackShapes = json::array(), colourBars = json::array(), manyColours = json::array();
  for (int i = 0; i < 6; ++i) {
    // The fractional coordinates make the edges cut through pixels, which gives intermediate greys
    // and so forces 8 bits.
    blackShapes.push_back({{"type", "path"}, {"rect", {3.3 + i * 30.7, 35.1 - i * 2.9, 20.6 + i * 31.3, 4.45 + i}}});
  }
  for (int i = 0; i < 3; ++i) {
    // The comparisons become 1 or 0, so the bars are pure red, green and blue. Their whole-number
    // edges add no blended shades: with the white page that makes four colours, which fit a 2-bit
    // palette.
    colourBars.push_back({{"type", "path"}, {"rect", {10 + i * 60, 30, 50 + i * 60, 10}},
                          {"artStyle", rgbFill(i == 0, i == 1, i == 2)}});
  }
  // Two rows of 200 strips, each one point wide. Red changes with x and green is 0.8 in the upper
  // row and 0.4 in the lower, so there are 400 distinct colours, more than a palette of 256 can
  // hold.
  for (int i = 0; i < 400; ++i) {
    const int x = i % 200, top = i < 200 ? 40 : 20;
    manyColours.push_back(
        {{"type", "path"}, {"rect", {x, top, x + 1, top - 20}}, {"artStyle", rgbFill(x / 199.0, top / 50.0, 0.2)}});
  }
  struct Case {
    const char* name;
    json art;
    int colorType, bitDepth;  // as stored
  };
  // The page is 203 pixels wide so that packed rows end within a byte: at 1 bit a row is 25 bytes
  // and 3 bits, at 2 bits it is 50 bytes and 6 bits. A wrong row stride or wrong padding would
  // show up here.
  const Case cases[] = {
      {"a blank page (1-bit grey, rows not whole bytes)", json::array(), 0, 1},
      {"black shapes with soft edges (grey)", blackShapes, 0, 8},
      {"three colour bars (a palette)", colourBars, 3, 2},
      {"400 colours (RGB)", manyColours, 2, 8},
  };
  const auto png = folder / "render.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto document = folder / "page.json";
    std::ofstream(document) << json{{"format", "hostsim-document"}, {"width", 203}, {"height", 40},
                                    {"layers", {{{"art", c.art}}}}}
                                   .dump();
    std::filesystem::remove(png);
    ASSERT_EQ(Hostsim("--open " + document.string() + " --render " + png.string() + " version").exitCode, 0);
    std::ifstream in(png, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png_image image{};
    // libpng's simplified API needs the struct zeroed and the version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
    // The format must be chosen before the buffer is sized, as PNG_IMAGE_SIZE depends on it: 203 x
    // 40 x 3 is 24360 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(image.width, 203u);
    // The header's bit depth and colour type (bytes 24 and 25).
    ASSERT_GT(file.size(), 26u);
    // The offsets are the 8-byte signature, 8 bytes of chunk length and type, then 4 each for
    // width and height, which puts the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(file[25], c.colorType);
    EXPECT_EQ(file[24], c.bitDepth);
    std::vector<unsigned char> defaults;
    // The pixels come from libpng, so a mistake shared by lodepng's encoder and decoder can't
    // hide. Encoding them again with default settings must give the stored file byte for byte.
    ASSERT_EQ(lodepng::encode(defaults, rgb, image.width, image.height, LCT_RGB, 8), 0u);
    // Compared inside EXPECT_TRUE so that a failure doesn't print two binary files.
    EXPECT_TRUE(std::string(defaults.begin(), defaults.end()) == file);
  }
  std::filesystem::remove_all(folder);
}

TEST(Hostsim, ARenderThatCannotBeWrittenWholeFailsAndLeavesNoImage) {
  const auto png = TempPath("cut-short.png");
  std::filesystem::remove(png);
  // A full device, and a file size limit under which writes fail with EFBIG.
  const testing_support::HostsimRun full = Hostsim("--new 400x400 --render /dev/full version", true);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_NE(full.out.find("--render: can't write /dev/full"), std::string::npos) << full.out;
  // Going over the file size limit raises XFSZ, which would kill the process. Ignoring it makes
  // the write return an error instead, and the ignored state survives exec, so hostsim itself
  // inherits it.
  const testing_support::HostsimRun limited = testing_support::RunHostsim(
      "trap '' XFSZ; ulimit -f 1; exec " HOSTSIM_PATH, "--new 2000x2000 --render " + png.string() + " version", true);
  EXPECT_EQ(limited.exitCode, 1);
  EXPECT_NE(limited.out.find("--render: can't write"), std::string::npos) << limited.out;
  EXPECT_FALSE(std::filesystem::exists(png));
  // Searching for the name anywhere in each entry also finds a partial file kept under a longer
  // temporary name.
  for (const auto& entry : std::filesystem::directory_iterator(png.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(png.filename().string()), std::string::npos) << entry.path();
  }
}

// Requests that meet the raster limits, on every road that draws: exports
// and "rasterize" lower the resolution until the longer side is 16383 pixels
// (a thin art keeps the count of pixels small here), and an area past the
// host's budget answers its error and writes nothing. The inputs are those of
// a huge document scale, a resolution of 2^64 and a page-wide render.
TEST(Hostsim, RequestsThatMeetThePixelLimitsAnswerAsTheLimitsSay) {
  using nlohmann::json;
  const auto folder = TempPath("pixel-limits");
  std::filesystem::create_directories(folder);
  // The single path covers the whole page, so page and art share their proportions. It is saved as
  // selected because setTags, which is given no search, needs it that way.
  const auto document = [&](const std::string& name, double side, double height, double scale) {
    const json art = {{"type", "path"}, {"rect", {0, height, side, 0}}, {"attributes", {"selected"}}};
    std::ofstream(folder / name) << json{{"format", "hostsim-document"}, {"width", side}, {"height", height},
                                         {"scale", scale}, {"layers", {{{"art", {art}}}}}}
                                        .dump();
    return (folder / name).string();
  };
  // Lowered to 16383 pixels on the long side, 100 x 0.25 keeps its ratio: 16383 x 0.25 / 100 is
  // 40.96, hence the 41 rows expected below.
  const std::string thinScaled = document("thin-scaled.json", 100, 0.25, 1e6);
  const std::string squareScaled = document("square-scaled.json", 400, 400, 1e6);
  const std::string thin = document("thin.json", 100, 0.25, 1);
  // A double holds 2^64 exactly, while the value is one past the largest unsigned 64-bit integer.
  const json twoTo64 = 18446744073709551616.0;
  const auto exportPng = [&](const json& extra) {
    json data = {{"formats", {"png"}}, {"folderPath", {folder.string()}}, {"fileName", {"out"}},
                 {"artboardRange", "1"}};
    // Adds the case's own keys to the common export request, replacing those of the same name.
    data.update(extra);
    return json{{"script", "exportFile"}, {"data", data}};
  };
  // rasterize looks its art up by tag, so the first request has to put "r" on the selected path.
  const json rasterize[] = {{{"event", "setTags"}, {"data", {{"tags", {"r"}}}}},
                            {{"event", "rasterize"}, {"data", {{"tagSearch", "r"}, {"resolution", twoTo64}}}}};
  const std::string exported = (folder / "out.png").string();
  const std::string rendered = (folder / "render.png").string();
  const std::string saved = (folder / "saved.json").string();
  struct Case {
    const char* name;
    std::string arguments;
    std::vector<json> requests;
    int exitCode;
    std::string answer;      // found in the output
    // An empty image means the case must leave no export and no render behind.
    std::string image = {};  // a PNG of this size, or the saved document's raster
    unsigned width = 0, height = 0;
  };
  // A render keeps the resolution it is given: 8191.5 points at 143 ppi are 16269 pixels, and 1
  // point becomes 2. At 145 ppi the square page would be about 16497 a side, within 32767, but its
  // 272 million pixels exceed 2^28, about 268 million, so it fails with code 1. The exports report
  // their errors in the reply and keep exit code 0.
  const Case cases[] = {
      {"document scale 1e6", "--open " + thinScaled, {exportPng(json::object())}, 0,
       "\"exportSuccessful\":true", exported, 16383, 41},
      {"document scale 1e6, a square artboard", "--open " + squareScaled, {exportPng(json::object())}, 0,
       "Raster area too large: 16389 \u00D7 16389 pixels"},
      {"resolution 2^64", "--open " + thin, {exportPng({{"resolution", twoTo64}})}, 0, "\"exportSuccessful\":true",
       exported, 16383, 41},
      {"rasterize at 2^64", "--open " + thin + " --save " + saved, {rasterize[0], rasterize[1]}, 0,
       "{\"eventType\":\"rasterize\",\"tagSearch\":\"r\"}", saved, 16383},
      {"a page-wide render at 143 ppi", "--new 8191.5x1 --render " + rendered + " --ppi 143", {}, 0, "", rendered,
       16269, 2},
      {"a page-sized render past the budget", "--new 8191.5x8191.5 --render " + rendered + " --ppi 145", {}, 1,
       "--render: the image would exceed 32767 pixels a side or 2^28 pixels; lower --ppi"},
  };
  const auto run = folder / "requests.jsonl";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share these paths, so an earlier case's files must go before the checks for
    // presence or absence mean anything.
    for (const std::string& out : {exported, rendered, saved}) std::filesystem::remove(out);
    std::ofstream requests(run);
    for (const json& r : c.requests) requests << r.dump() << "\n";
    // Closing flushes the requests to disk before the other process reads them. The render cases
    // have none and run with an empty file.
    requests.close();
    const testing_support::HostsimRun result = Hostsim(c.arguments + " --run " + run.string(), true);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    // An empty answer is found in any output, so the case that sets none is checked by its exit
    // code and image only.
    EXPECT_NE(result.out.find(c.answer), std::string::npos) << result.out;
    if (c.image.empty()) {
      EXPECT_FALSE(std::filesystem::exists(exported) || std::filesystem::exists(rendered));
    } else if (c.image == saved) {
      const json doc = json::parse(std::ifstream(saved));
      // The raster has taken the path's place as the first art of the first layer, and "pixels"
      // starts with its width.
      const json& raster = doc["layers"][0]["art"][0];
      EXPECT_EQ(raster["type"], "raster");
      EXPECT_EQ(raster["pixels"][0], c.width);
    } else {
      std::vector<unsigned char> png;
      ASSERT_EQ(lodepng::load_file(png, c.image), 0u);
      unsigned width = 0, height = 0;
      lodepng::State state;
      // Only the header is read, which gives the size without unpacking the pixels.
      ASSERT_EQ(lodepng_inspect(&width, &height, &state, png.data(), png.size()), 0u);
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    }
  }
  std::filesystem::remove_all(folder);
}
