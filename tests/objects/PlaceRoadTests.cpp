// "place": files, copies and text into the document and into the frames
// of tagged art.
#include <cairo-pdf.h>
#include <lodepng.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "ObjectRoad.h"
#include "files/DocumentFiles.h"
#include "render/Renderer.h"
#include "suites/RasterSuite.h"

namespace objects_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Pixels = std::vector<uint8_t>;

// Ends in a slash so that fixture names can be appended directly.
const std::string kPlace = std::string(PLACE_FIXTURES_DIR) + "/";
const std::string kPng = kPlace + "pixels-4x3.png";

// Runs the whole "place" command: a test builds art in the layer, sends a JSON payload through
// Place, then checks the reply, the document model, the tags, the host's journal or drawn pixels.
// Files a test writes, renames or deletes live in temp, so the shared fixtures stay as they are.
class Placing : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    // A skip in the base set-up only returns from that function, so it has to be checked here
    // before the document is used.
    if (IsSkipped()) return;
    layer = doc->LayerGroup(doc->FirstLayer());
    // The process id keeps test processes that run at the same time out of each other's folders.
    temp = fs::temp_directory_path() / ("place-road-" + std::to_string(getpid()));
    fs::create_directories(temp);
  }
  void TearDown() override {
    // The overload with an error code doesn't throw, so a file that can't be removed doesn't fail
    // the test.
    std::error_code ignored;
    fs::remove_all(temp, ignored);
  }
  json Place(const json& payload) { return Panel("place", payload); }
  // Children are listed front to back and placed art goes in front, so right after a placing this
  // is the new art. It needs a layer that isn't empty.
  AIArtHandle Top() { return ChildrenOf(layer).front(); }
  ai_int16 TypeOf(AIArtHandle art) { return doc->Model(art).type; }
  AIRealPoint Centre(const AIRealRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Gives a test its own copy under a name it chooses. An earlier copy of that name is
  // overwritten.
  std::string Copy(const std::string& from, const std::string& name) {
    fs::copy_file(from, temp / name, fs::copy_options::overwrite_existing);
    return (temp / name).string();
  }
  // A one-page PDF of the size with a red rectangle, written by cairo.
  std::string WritePdf(double w, double h) {
    const std::string path = (temp / "page.pdf").string();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 10, 30, 20);
    cairo_fill(cr);
    // The context holds a reference to the surface, so both must be released before the path is
    // returned: cairo completes the PDF when the surface is finished.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return path;
  }
  // Returns the matching journal lines in the order they were logged, so a test can check both the
  // count and the sequence of host calls.
  std::vector<std::string> Journal(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : host.App().Journal()) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }

  // The art drawn alone over the area at a point a pixel, without
  // smoothing, in RGB on white paper.
  Pixels Render(AIArtHandle art, const AIRealRect& area) {
    // RenderArt takes a list of art; the address of this one pointer with a count of 1 makes a
    // list of one.
    const hostapp::Art* model = &doc->Model(art);
    hostapp::render::RenderSettings settings;
    settings.antialias = false;
    settings.area = area;
    hostapp::render::PixelImage image;
    // A failed drawing is recorded as a test failure but doesn't stop the helper, which then
    // returns whatever the image holds.
    EXPECT_EQ(hostapp::render::RenderArt({&model, 1}, settings, image), hostapp::render::RenderError::None);
    return image.data;
  }
  static Pixels PixelAt(const Pixels& rgb, int width, int x, int y) {
    // Pixels lie row by row, three bytes each: at width 4, pixel (2, 1) starts at byte (1 · 4 + 2)
    // · 3 = 18. The product is made in ptrdiff_t, and x and y aren't checked against the image.
    const auto at = rgb.begin() + (static_cast<ptrdiff_t>(y) * width + x) * 3;
    return {at, at + 3};
  }
  // Pixel (x, y) of raster art as its channels, read through the Raster suite.
  Pixels TilePixel(AIArtHandle art, int x, int y, int channels) {
    const AIRasterSuite* raster = nullptr;
    EXPECT_EQ(host.App().Suites().Acquire(kAIRasterSuite, kAIRasterSuiteVersion, reinterpret_cast<const void**>(&raster)),
              kNoErr);
    Pixels pixel(static_cast<size_t>(channels));
    AITile tile;
    // The suite writes straight into the vector's storage, so the vector must already have its
    // full size and mustn't grow before the call.
    tile.data = pixel.data();
    tile.bounds = {0, 0, 1, 1, 0, channels};
    // The tile is a single pixel with its channels interleaved, so a step to the next row and a
    // step to the next column are both one pixel long.
    tile.rowBytes = channels;
    tile.colBytes = channels;
    // A slice names the row before the column, so y comes first here. The channel range 0 to
    // channels reads them all in one call.
    const AISlice one{y, x, y + 1, x + 1, 0, channels};
    const AISlice inTile{0, 0, 1, 1, 0, channels};
    EXPECT_EQ(raster->GetRasterTile(art, &one, &tile, &inTile), kNoErr);
    return pixel;
  }

  // The group of the first layer, where the tests put their targets and look for the results.
  AIArtHandle layer = nullptr;
  fs::path temp;
};

// Red 60·column, green 100·row, blue 200: the pixels of pixels-4x3.png.
Pixels FixturePixels() {
  Pixels pixels;
  for (int r = 0; r < 3; ++r) {
    // Built row by row to match Render's output, so the two can be compared whole. The largest
    // values, 180 and 200, fit a byte without wrapping.
    for (int c = 0; c < 4; ++c) pixels.insert(pixels.end(), {uint8_t(60 * c), uint8_t(100 * r), 200});
  }
  return pixels;
}

TEST_F(Placing, AnImageWithoutTargetsIsCentredTurnedAndTagged) {
  const json reply = Place({{"filePath", kPng}, {"rotation", 90}, {"tags", {"pic"}}, {"seriesTag", "n"}});
  // The whole reply is compared, so an added error or warning would fail too. The search is echoed
  // as empty even though the payload has none.
  EXPECT_EQ(reply, (json{{"eventType", "place"}, {"tagSearch", ""}}));
  const AIArtHandle placed = Top();
  ASSERT_EQ(TypeOf(placed), kRasterArt);
  const auto& raster = *doc->Model(placed).As<hostapp::RasterData>();
  // The turn changes the art's placement and not its pixels: the raster stays 4 × 3 while its
  // bounds become 3 × 4.
  EXPECT_EQ(raster.pixelWidth, 4);
  EXPECT_EQ(raster.pixelHeight, 3);
  const AIRealRect b = Bounds(placed);
  EXPECT_NEAR(b.right - b.left, 3, 1e-4);  // 4 × 3 pt at 72 ppi, turned a quarter
  EXPECT_NEAR(b.top - b.bottom, 4, 1e-4);
  const AIRealPoint c = Centre(b), board = Centre(ArtboardBounds(0));
  EXPECT_NEAR(c.h, board.h, 1e-4);
  EXPECT_NEAR(c.v, board.v, 1e-4);
  // The payload's tags come first and the series number last. Without a seriesStart the count
  // begins at 1.
  EXPECT_EQ(TagTexts(placed), (Names{"pic", "n1"}));
}

TEST_F(Placing, ALinkedImageIsPlacedArtShowingThePath) {
  EXPECT_FALSE(Place({{"filePath", kPng}, {"embed", false}}).contains("error"));
  const AIArtHandle placed = Top();
  ASSERT_EQ(TypeOf(placed), kPlacedArt);
  // The stored path is compared in normalized form, since the fixtures folder may be given with
  // dot segments in it.
  EXPECT_EQ(doc->Model(placed).As<hostapp::PlacedData>()->file, fs::path(kPng).lexically_normal().string());
  const AIRealRect b = Bounds(placed);
  EXPECT_NEAR(b.right - b.left, 4, 1e-4);
  EXPECT_NEAR(b.top - b.bottom, 3, 1e-4);
  // No dialogs while the host placed it, and back to all afterwards.
  EXPECT_EQ(Journal("SetInteractionAllowed"), (Names{"SetInteractionAllowed -1", "SetInteractionAllowed 2"}));
}

TEST_F(Placing, EmbeddedAndLinkedImagesShowTheFilesPixels) {
  for (const char* name : {"pixels-4x3.png", "pixels-4x3.tif"}) {
    SCOPED_TRACE(name);
    // A copy, because the test deletes the file further down.
    const std::string file = Copy(kPlace + name, name);
    ASSERT_FALSE(Place({{"filePath", file}}).contains("error"));
    const AIArtHandle embedded = Top();
    ASSERT_EQ(TypeOf(embedded), kRasterArt);
    const auto& raster = *doc->Model(embedded).As<hostapp::RasterData>();
    EXPECT_EQ(raster.colorSpace, 1);  // RGB, 8 bits a channel
    EXPECT_EQ(raster.bitsPerPixel, 24);
    EXPECT_EQ(TilePixel(embedded, 2, 1, 3), (Pixels{120, 100, 200}));
    // Both placings are centred on the artboard at the same size, so the embedded image's bounds
    // serve as the drawing area for the linked one as well.
    const AIRealRect area = Bounds(embedded);
    EXPECT_EQ(Render(embedded, area), FixturePixels());

    // Linked, at the same place: drawn from the file, the same pixels.
    ASSERT_FALSE(Place({{"filePath", file}, {"embed", false}}).contains("error"));
    const AIArtHandle linked = Top();
    ASSERT_EQ(TypeOf(linked), kPlacedArt);
    EXPECT_EQ(Render(linked, area), FixturePixels());
    // Without its file it draws nothing: white paper.
    fs::remove(file);
    EXPECT_EQ(Render(linked, area), Pixels(4 * 3 * 3, 255));
  }
}

TEST_F(Placing, AnImagesAlphaComesFirstInTheRaster) {
  // Two pixels: opaque red, half-transparent blue.
  const std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 0, 255, 128};
  const std::string file = (temp / "alpha.png").string();
  ASSERT_EQ(lodepng::encode(file, rgba, 2, 1, LCT_RGBA), 0u);
  ASSERT_FALSE(Place({{"filePath", file}}).contains("error"));
  const AIArtHandle placed = Top();
  EXPECT_EQ(doc->Model(placed).As<hostapp::RasterData>()->colorSpace, 17);  // RGB with alpha
  // Channels are read as alpha, red, green, blue, while the PNG was written as red, green, blue,
  // alpha.
  EXPECT_EQ(TilePixel(placed, 0, 0, 4), (Pixels{255, 255, 0, 0}));
  EXPECT_EQ(TilePixel(placed, 1, 0, 4), (Pixels{128, 0, 0, 255}));
  const Pixels drawn = Render(placed, Bounds(placed));
  EXPECT_EQ(PixelAt(drawn, 2, 0, 0), (Pixels{255, 0, 0}));
  // An alpha of 128 lets 255 − 128 = 127 of the white paper through in red and green; blue is 255
  // in both layers and stays full.
  EXPECT_EQ(PixelAt(drawn, 2, 1, 0), (Pixels{127, 127, 255}));  // half blue over white
}

TEST_F(Placing, LinkedArtShowsItsFileAsItIsNow) {
  const std::string file = (temp / "swatch.png").string();
  ASSERT_EQ(lodepng::encode(file, std::vector<unsigned char>{255, 0, 0, 255, 0, 0}, 2, 1, LCT_RGB), 0u);
  ASSERT_FALSE(Place({{"filePath", file}, {"embed", false}}).contains("error"));
  const AIArtHandle linked = Top();
  // Measured before the file changes, so both drawings cover the same 2 × 1 points.
  const AIRealRect area = Bounds(linked);
  EXPECT_EQ(Render(linked, area), (Pixels{255, 0, 0, 255, 0, 0}));
  // The file rewritten: the next drawing reads it again.
  ASSERT_EQ(lodepng::encode(file, std::vector<unsigned char>{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255}, 2, 2, LCT_RGB),
            0u);
  const Pixels drawn = Render(linked, area);  // the placed box stays 2 × 1: the top half of the new file
  EXPECT_EQ(PixelAt(drawn, 2, 0, 0), (Pixels{0, 0, 255}));
}

TEST_F(Placing, FilesThatCantBePlacedLeaveNothing) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // command opens it.
  std::ofstream(temp / "text.pdf") << "not a pdf";
  // A folder with an image's extension exists as a path, so it gets past the check for a missing
  // file and fails only at the placing.
  fs::create_directories(temp / "folder.png");
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {kPlace + "truncated.png", "Cant't place the image"},
      {(temp / "text.pdf").string(), "Cant't place the image"},
      {(temp / "folder.png").string(), "Cant't place the image"},
      {kPlace + "bomb.png", "Cant't place the image"},
      {kPlace + "missing.png", "filePath not found"},
  };
  const json before = doc->Dump();
  for (const Case& c : cases) {
    EXPECT_EQ(Place({{"filePath", c.path}})["error"], c.error) << c.path;
    // The dump is compared after every case, so a failed placing that left a stray piece of art
    // would show up at the path that caused it.
    EXPECT_EQ(doc->Dump(), before) << c.path;
  }
}

TEST_F(Placing, BadPayloadsAreRefusedBeforeAnythingIsPlaced) {
  const json before = doc->Dump();
  // Place can only send well-formed JSON, so the broken text goes through the script call as it
  // is.
  const json notJson = json::parse(host.ScriptText("place", "{oops"));
  EXPECT_TRUE(notJson["error"].get<std::string>().starts_with("Invalid payload: "));
  const json wrongType = Place({{"filePath", kPng}, {"tagSearch", "a"}, {"seriesStart", "1"}});
  EXPECT_TRUE(wrongType["error"].get<std::string>().starts_with("Invalid payload: "));
  // The search is echoed even when another field has the wrong type, so the caller can still match
  // the reply to its request.
  EXPECT_EQ(wrongType["tagSearch"], "a");
  // A search that finds nothing is an error. It isn't treated like a payload without a search,
  // which would place the image on the artboard.
  EXPECT_EQ(Place({{"filePath", kPng}, {"tagSearch", "none"}})["error"],
            "Can't find an art specified by search string");
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Placing, ImageModeRelinksRasterTargetsAndMasksTheRest) {
  AIArtHandle raster = doc->AddRaster(layer, {0, 200, 100, 100}, 10, 10, "raster");
  doc->Tag(raster, "t");
  AIArtHandle path = Rect(layer, {200, 300, 300, 200}, "path", "t");
  // No mode is given, so each target's own type decides how it is served. Capitals and a second
  // extension inside the name don't stop the file from being placed as an image.
  const json reply = Place({{"filePath", Copy(kPng, "PIC.JPG.png")}, {"tagSearch", "t"}, {"fittingMethod", "fit"}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  EXPECT_FALSE(Alive(raster));
  EXPECT_FALSE(Alive(path));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 2u);
  // The relinked raster target: the image fitted into its 100 × 100 box.
  const auto relinked = std::find_if(top.begin(), top.end(), [&](AIArtHandle a) { return TypeOf(a) == kRasterArt; });
  ASSERT_NE(relinked, top.end());
  const AIRealRect r = Bounds(*relinked);
  EXPECT_NEAR(r.right - r.left, 100, 1e-3);
  // Fit takes the smaller of the scales 100 / 4 = 25 and 100 / 3 = 33.3, so the 4 × 3 image
  // becomes 100 × 75.
  EXPECT_NEAR(r.top - r.bottom, 75, 1e-3);
  EXPECT_EQ(TagTexts(*relinked), (Names{"t"}));
  // The path target: a clip group of a copy of the placed image.
  const auto masked = std::find_if(top.begin(), top.end(), [&](AIArtHandle a) { return TypeOf(a) == kGroupArt; });
  ASSERT_NE(masked, top.end());
  EXPECT_TRUE(doc->Model(*masked).As<hostapp::GroupData>()->clipped);
  EXPECT_EQ(TagTexts(*masked), (Names{"t"}));
}

// A target image mode can't relink falls back to a mask; its series number
// follows those image mode gave, so that no two results share one.
TEST_F(Placing, ImageModeAndTheMaskFallbackNumberOneSeries) {
  AIArtHandle first = doc->AddRaster(layer, {0, 100, 100, 0}, 10, 10, "first");
  AIArtHandle second = doc->AddRaster(layer, {200, 100, 300, 0}, 10, 10, "second");
  AIArtHandle path = Rect(layer, {400, 100, 500, 0}, "path");
  for (AIArtHandle target : {first, second, path}) doc->Tag(target, "t");
  EXPECT_FALSE(Place({{"filePath", kPng}, {"tagSearch", "t"}, {"mode", "image"}, {"seriesTag", "P"}}).contains("error"));
  Names numbers;
  // The series number is the last tag on each result, after the "t" taken over from the target.
  for (AIArtHandle art : ChildrenOf(layer)) numbers.push_back(TagTexts(art).back());
  // Sorted because the test is about the numbers being distinct and without gaps, not about which
  // target got which.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (Names{"p1", "p2", "p3"}));
}

// Placing into many targets copies the source into each: past 100,000 new
// art the command is refused with the document as it was.
TEST_F(Placing, PlacingPastTheNewArtLimitChangesNothing) {
  AIArtHandle group = doc->AddGroup(layer, "source");
  // With the group itself a copy is 1,001 art, so 100 targets need 100,100, just past the limit of
  // 100,000.
  for (int i = 0; i < 1000; ++i) doc->AddRect(group, {0, 10, 10, 0});
  doc->Tag(group, "s");
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
  for (int i = 0; i < 1000; ++i) svg += R"(<rect x="1" y="1" width="5" height="5"/>)";
  std::ofstream(temp / "many.svg") << svg << "</svg>";
  for (int i = 0; i < 100; ++i) {
    // Boxes 10 wide at steps of 20 leave the targets apart from each other.
    const AIReal x = static_cast<AIReal>(20 * i);
    doc->Tag(doc->AddPlaced(layer, kPng, {x, 300, x + 10, 290}), "t");
  }
  const json before = doc->Dump();
  // Three routes to the same limit: copies of art found by tag, a file in image mode and a file in
  // mask mode.
  const json payloads[] = {
      {{"placeTagSearch", "s"}, {"tagSearch", "t"}},
      {{"filePath", (temp / "many.svg").string()}, {"tagSearch", "t"}, {"mode", "image"}},
      {{"filePath", (temp / "many.svg").string()}, {"tagSearch", "t"}, {"mode", "mask"}},
  };
  for (const json& payload : payloads) {
    EXPECT_EQ(Place(payload)["error"], "Too many copies: more than 100000 new art") << payload;
    // For the files this also means that nothing of the source itself may stay behind after the
    // refusal.
    EXPECT_EQ(doc->Dump(), before) << payload;
  }
}

TEST_F(Placing, PlaceFileRefusesLockedHiddenAndPathTargets) {
  AIArtHandle locked = doc->AddRaster(layer, {0, 100, 100, 0}, 4, 3, "locked");
  AIArtHandle hidden = doc->AddPlaced(layer, "/x.png", {0, 100, 100, 0}, "hidden");
  doc->Lock(locked).Hide(hidden).Tag(locked, "t").Tag(hidden, "t");
  // Cleared after the art is built, so the counts below cover the command alone.
  host.App().ClearJournal();
  // Neither is relinked: both fall back to mask mode and get clipped copies.
  EXPECT_FALSE(Place({{"filePath", kPng}, {"tagSearch", "t"}, {"mode", "image"}}).contains("error"));
  EXPECT_EQ(Journal("ExecPlaceRequest").size(), 1u);  // only the source placed for the masks
  // A single pair for the whole command: interaction isn't switched again for each target.
  EXPECT_EQ(Journal("SetInteractionAllowed"), (Names{"SetInteractionAllowed -1", "SetInteractionAllowed 2"}));
}

TEST_F(Placing, MaskModeFitsClipsTagsAndNumbersInDocumentOrder) {
  AIArtHandle a = Rect(layer, {0, 100, 100, 0}, "a", "t");
  AIArtHandle b = Rect(layer, {200, 100, 300, 0}, "b", "t");
  AIArtHandle c = Rect(layer, {400, 100, 500, 0}, "c", "t");
  doc->Tag(b, "only-b");
  // A result carries its target's tags, then the payload's, then its series number; "only-b" shows
  // that one target's tags don't reach the others.
  const json reply = Place({{"filePath", kPng}, {"tagSearch", "t"}, {"fittingMethod", "fill"}, {"seriesTag", "P"},
                            {"tags", {"x"}}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  for (AIArtHandle target : {a, b, c}) EXPECT_FALSE(Alive(target));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 3u);  // the placed source went too
  std::vector<Names> tags;
  for (AIArtHandle result : top) {
    ASSERT_EQ(TypeOf(result), kGroupArt);
    const auto children = ChildrenOf(result);
    ASSERT_EQ(children.size(), 2u);
    // The clip path has to be the first child of its group, with the image behind it.
    EXPECT_TRUE(doc->Model(children[0]).Has(kArtIsClipMask));
    EXPECT_EQ(TypeOf(children[1]), kRasterArt);
    const AIRealRect r = Bounds(children[1]);
    // Fill takes the larger of the scales 100 / 4 = 25 and 100 / 3 = 33.3, so the height meets the
    // box and the width runs over it, to be cut by the clip path.
    EXPECT_NEAR(r.top - r.bottom, 100, 1e-3);  // filled: 133.3 × 100
    tags.push_back(TagTexts(result));
  }
  // Numbered by document order, front to back (tags are kept lower-case).
  EXPECT_EQ(tags, (std::vector<Names>{{"t", "x", "p1"}, {"only-b", "t", "x", "p2"}, {"t", "x", "p3"}}));
}

TEST_F(Placing, BoundsModeClipsByTheBoundsOfAnOval) {
  // A diamond whose bounds run from 0 to 100 both ways. It has four points just like its bounds
  // rectangle, so the segment count can't tell them apart and the first anchor has to.
  AIArtHandle oval = doc->AddPath(layer, {{0, 50}, {50, 100}, {100, 50}, {50, 0}}, true, "oval");
  doc->Tag(oval, "o");
  EXPECT_FALSE(Place({{"filePath", kPng}, {"tagSearch", "o"}, {"mode", "bounds"}}).contains("error"));
  const auto children = ChildrenOf(Top());
  ASSERT_EQ(children.size(), 2u);
  const auto& clip = *doc->Model(children[0]).As<hostapp::PathData>();
  ASSERT_EQ(clip.segments.size(), 4u);
  EXPECT_EQ(clip.segments[0].anchor.h, 0);  // the bounds rectangle's corner, not the diamond's point
  EXPECT_EQ(clip.segments[0].anchor.v, 100);
}

TEST_F(Placing, ASkippedTargetStaysWithNothingLeftOfItsCopies) {
  // A clip group without a clip path gives the command nothing to clip by, so this target is
  // passed over while the next one is still served.
  AIArtHandle empty = doc->AddClipGroup(layer, "no clip path");
  Rect(empty, {0, 10, 10, 0}, "inside");
  doc->Tag(empty, "t");
  AIArtHandle served = Rect(layer, {200, 100, 300, 0}, "served", "t");
  const json reply = Place({{"filePath", kPng}, {"tagSearch", "t"}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  EXPECT_TRUE(Alive(empty));
  EXPECT_FALSE(Alive(served));
  const auto top = ChildrenOf(layer);
  // Only the skipped group and the one result: neither the placed source nor a copy meant for the
  // skipped target remains.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(std::count(top.begin(), top.end(), empty), 1);
}

TEST_F(Placing, UniteMakesOneContainerAndItsFailureIsAnError) {
  Rect(layer, {0, 100, 100, 0}, "a", "a");
  Rect(layer, {50, 100, 150, 0}, "b", "b");
  EXPECT_FALSE(Place({{"filePath", kPng}, {"tagSearch", "a|b"}, {"unite", true}}).contains("error"));
  const auto top = ChildrenOf(layer);
  // Both targets and the placed source are gone, and one clip group stands for them with the tags
  // of both.
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(TagTexts(top[0]), (Names{"a", "b"}));
  const AIRealRect r = Bounds(ChildrenOf(top[0])[0]);
  // The first child is the clip path. The squares span 0 to 100 and 50 to 150, so the union is 150
  // wide.
  EXPECT_NEAR(r.right - r.left, 150, 1e-3);

  Rect(layer, {300, 100, 400, 0}, "c", "c");
  Rect(layer, {500, 100, 600, 0}, "d", "d");
  // Makes the host refuse to create art, so uniting can't succeed. The command must then report it
  // and not go on with separate targets.
  host.App().FaultInjection().Fail("AI Art Suite", "NewArt");
  EXPECT_EQ(Place({{"filePath", kPng}, {"tagSearch", "c|d"}, {"unite", true}})["error"], "Can't unite the targets");
}

TEST_F(Placing, TextFlowsIntoAPathTarget) {
  AIArtHandle square = Rect(layer, {0, 100, 100, 0}, "square", "t");
  const json reply = Place({{"textToPlace", "flowing words"}, {"tagSearch", "t"}, {"tags", {"x"}}});
  EXPECT_FALSE(reply.contains("error")) << reply;
  EXPECT_FALSE(Alive(square));
  const AIArtHandle frame = Top();
  ASSERT_EQ(TypeOf(frame), kTextFrameArt);
  EXPECT_EQ(doc->StoryText(frame), "flowing words");
  EXPECT_EQ(TagTexts(frame), (Names{"t", "x"}));
  // The frame takes over the square's outline as its own shape, hence the four corners.
  const auto& shape = *doc->Model(frame).As<hostapp::TextFrameData>()->pathObject->As<hostapp::PathData>();
  EXPECT_EQ(shape.segments.size(), 4u);
}

TEST_F(Placing, TextSkipsACompoundContainerAndServesTheNext) {
  AIArtHandle compound = doc->AddCompoundPath(layer, "compound");
  Rect(compound, {0, 100, 100, 0}, "outer");
  Rect(compound, {20, 80, 80, 20}, "hole");
  doc->Tag(compound, "t");
  AIArtHandle square = Rect(layer, {200, 100, 300, 0}, "square", "t");
  // The compound path is the first container tried. It yields a warning in the reply, not an
  // error, so the loop goes on to the square.
  const json reply = Place({{"filePath", kPlace + "note.txt"}, {"tagSearch", "t"}});
  EXPECT_EQ(reply["warning"], "Text container must be a non-compound path.");
  EXPECT_TRUE(Alive(compound));
  EXPECT_FALSE(Alive(square));
  const auto children = ChildrenOf(layer);
  const auto frame =
      std::find_if(children.begin(), children.end(), [&](AIArtHandle a) { return TypeOf(a) == kTextFrameArt; });
  ASSERT_NE(frame, children.end());
}

TEST_F(Placing, TemplateLayerIsNamedAfterTheFile) {
  EXPECT_FALSE(Place({{"filePath", kPng}, {"placeAsTemplate", true}}).contains("error"));
  const auto layers = doc->Doc().TopLevelLayers();
  // The template gets a layer of its own, in front of the existing one, so it is found at index 0.
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->title, "Template pixels-4x3.png");
  EXPECT_TRUE(layers[0]->isTemplate);
  EXPECT_FALSE(hostapp::LayerEditable(*layers[0]));
  EXPECT_TRUE(layers[0]->dimPlacedImages);
  EXPECT_EQ(layers[0]->dimmedPercent, 50);
}

TEST_F(Placing, BoundingBoxIsABlackHairlineAboveThePlacedFileAndEndsTheCommand) {
  AIArtHandle target = Rect(layer, {0, 100, 100, 0}, "target", "t");
  const json reply = Place({{"filePath", kPng}, {"tagSearch", "t"}, {"addBoundingBox", true}, {"tags", {"pic"}}});
  // The reply looks like that of a normal placing, although the search was echoed without its
  // target being used.
  EXPECT_EQ(reply, (json{{"eventType", "place"}, {"tagSearch", "t"}}));
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 3u);  // the box, the image, the untouched target
  const AIArtHandle box = top[0], image = top[1];
  // With a bounding box asked for, the target is neither masked nor replaced, even though the
  // search names it.
  EXPECT_EQ(top[2], target);
  ASSERT_EQ(TypeOf(box), kPathArt);
  ASSERT_EQ(TypeOf(image), kRasterArt);
  const AIRealRect b = Bounds(box), i = Bounds(image);
  EXPECT_NEAR(b.left, i.left, 1e-4);  // the image's own rectangle
  EXPECT_NEAR(b.top, i.top, 1e-4);
  EXPECT_NEAR(b.right, i.right, 1e-4);
  EXPECT_NEAR(b.bottom, i.bottom, 1e-4);
  // Only the stroke: the new rectangle's black fill went.
  EXPECT_EQ(doc->Model(box).style->paintFields.size(), 1u);
  const hostapp::PaintField* stroke = doc->Model(box).style->FocusStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->stroke.color.kind, hostapp::ColorKind::Four);
  // Black in the four-colour model is the last channel alone at full strength.
  EXPECT_EQ(stroke->stroke.color.values, (std::array<double, 4>{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(stroke->stroke.width, 1);
  EXPECT_TRUE(TagTexts(image).empty());  // nothing after the box: no tags
}

TEST_F(Placing, SvgIsAlwaysEmbeddedButSvgInCapitalsIsNot) {
  EXPECT_FALSE(Place({{"filePath", kPlace + "shapes.svg"}, {"embed", false}}).contains("error"));
  EXPECT_EQ(TypeOf(Top()), kGroupArt);
  // The rule that forces embedding compares the extension with its case, unlike the lower-cased
  // lookup of file kinds, so here the request for a link is honoured.
  EXPECT_FALSE(Place({{"filePath", Copy(kPlace + "shapes.svg", "SHAPES.SVG")}, {"embed", false}}).contains("error"));
  EXPECT_EQ(TypeOf(Top()), kPlacedArt);
  const AIRealRect b = Bounds(Top());
  // The art is 200 points wide and Render draws a point a pixel, which is where the width of 200
  // in the pixel lookups comes from.
  EXPECT_NEAR(b.right - b.left, 200, 1e-3);
  // Linked, it draws the file's art: the red box, the blue path around its hole.
  const Pixels drawn = Render(Top(), b);
  EXPECT_EQ(PixelAt(drawn, 200, 50, 25), (Pixels{255, 0, 0}));
  EXPECT_EQ(PixelAt(drawn, 200, 105, 65), (Pixels{0, 0, 255}));
  // A point inside the hole, where the white paper shows through.
  EXPECT_EQ(PixelAt(drawn, 200, 115, 75), (Pixels{255, 255, 255}));
}

TEST_F(Placing, PdfAndNativeDocumentsArriveUnwrapped) {
  EXPECT_FALSE(Place({{"filePath", WritePdf(100, 50)}}).contains("error"));
  const AIArtHandle page = Top();
  EXPECT_NE(TypeOf(page), kGroupArt);  // the page's one rectangle, without its clip group
  const AIRealRect r = Bounds(page);
  // The width of the rectangle WritePdf draws, not the 100 of the page, which shows that the
  // page's frame is gone.
  EXPECT_NEAR(r.right - r.left, 30, 0.5);

  DocumentBuilder other(host.App(), 200, 200);
  other.AddRect(other.FirstLayer(), {10, 60, 60, 10}, "one");
  other.AddRect(other.FirstLayer(), {100, 160, 160, 100}, "two");
  const std::string native = (temp / "other.ai").string();
  ASSERT_EQ(hostapp::WriteDocumentFile(other.Doc(), native), kNoErr);
  // The command works on the current document, so with a second one open the test's own has to be
  // made current first.
  doc->MakeCurrentDocument();
  EXPECT_FALSE(Place({{"filePath", native}}).contains("error"));
  const AIArtHandle content = Top();
  ASSERT_EQ(TypeOf(content), kGroupArt);
  // Two pieces of art need a group to hold them together, but it must be a plain one without the
  // clipping of the page.
  EXPECT_FALSE(doc->Model(content).As<hostapp::GroupData>()->clipped);
  EXPECT_EQ(ChildrenOf(content).size(), 2u);
}

TEST_F(Placing, CopiesOfFoundArtAreNumberedAfterTheOriginal) {
  AIArtHandle star = Rect(layer, {0, 10, 10, 0}, "star", "s");
  Rect(layer, {100, 100, 200, 0}, "a", "t");
  Rect(layer, {300, 100, 400, 0}, "b", "t");
  EXPECT_FALSE(Place({{"placeTagSearch", "s"}, {"tagSearch", "t"}, {"seriesTag", "T"}}).contains("error"));
  // The original stays in place and takes the first number, so the copies in the targets count on
  // from t2.
  EXPECT_EQ(TagTexts(star), (Names{"s", "t1"}));
  Names numbers;
  for (AIArtHandle art : ChildrenOf(layer)) {
    if (art != star) numbers.push_back(TagTexts(art).back());
  }
  // Compared without sorting: the numbers must already rise in document order.
  EXPECT_EQ(numbers, (Names{"t2", "t3"}));
}

TEST_F(Placing, WithoutTheOriginalsNumberTheCopiesFromTheStart) {
  AIArtHandle star = Rect(layer, {0, 10, 10, 0}, "star", "s");
  Rect(layer, {100, 100, 200, 0}, "a", "t");
  Rect(layer, {300, 100, 400, 0}, "b", "t");
  EXPECT_FALSE(
      Place({{"placeTagSearch", "s"}, {"tagSearch", "t"}, {"seriesTag", "T"}, {"tagOriginal", false}}).contains("error"));
  // With tagOriginal off the original is left with its own tag alone and uses up no number.
  EXPECT_EQ(TagTexts(star), (Names{"s"}));
  Names numbers;
  for (AIArtHandle art : ChildrenOf(layer)) {
    if (art != star) numbers.push_back(TagTexts(art).back());
  }
  EXPECT_EQ(numbers, (Names{"t1", "t2"}));
}

TEST_F(Placing, TextWithoutTargetsOrInImageModePlacesNothing) {
  Rect(layer, {0, 100, 100, 0}, "a", "t");
  const json before = doc->Dump();
  // Text needs a container, and without a search there is none. The command ends without an error
  // and does not make a frame of its own.
  EXPECT_EQ(Place({{"textToPlace", "Hello"}}), (json{{"eventType", "place"}, {"tagSearch", ""}}));
  // Image mode has no image to relink here, and unlike with a file there is no fallback for the
  // path target.
  EXPECT_EQ(Place({{"textToPlace", "Hello"}, {"tagSearch", "t"}, {"mode", "image"}}),
            (json{{"eventType", "place"}, {"tagSearch", "t"}}));
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(Placing, SymbolsComeFromTheFileOrByName) {
  // A file that exists becomes a new symbol of the name, placed as an instance.
  EXPECT_FALSE(Place({{"filePath", kPng}, {"symbolName", "Swatch"}, {"tags", {"s"}}}).contains("error"));
  const AIArtHandle instance = Top();
  ASSERT_EQ(TypeOf(instance), kSymbolArt);
  EXPECT_EQ(doc->Model(instance).As<hostapp::SymbolData>()->symbol, "Swatch");
  EXPECT_EQ(TagTexts(instance), (Names{"s"}));
  const AIRealPoint c = Centre(Bounds(instance)), board = Centre(ArtboardBounds(0));
  EXPECT_NEAR(c.h, board.h, 1e-4);
  EXPECT_NEAR(c.v, board.v, 1e-4);
  // Without the file, the document's symbol of that name.
  AIArtHandle dot = Rect(layer, {0, 10, 10, 0}, "dot");
  doc->DefineSymbol("Dot", dot);
  // A missing file is no error as long as a symbol name is given; the name is then looked up in
  // the document.
  EXPECT_FALSE(Place({{"filePath", kPlace + "missing.png"}, {"symbolName", "Dot"}}).contains("error"));
  EXPECT_EQ(doc->Model(Top()).As<hostapp::SymbolData>()->symbol, "Dot");
  // With neither a file nor a symbol of that name nothing is left to place, so this one is an
  // error.
  EXPECT_EQ(Place({{"symbolName", "Nothing"}})["error"], "Cant't get a symbol by name");
}

TEST_F(Placing, SeriesNearTheLimitWrapsWithoutOverflow) {
  Rect(layer, {0, 10, 10, 0}, "star", "s");
  Rect(layer, {100, 100, 200, 0}, "a", "t");
  Rect(layer, {300, 100, 400, 0}, "b", "t");
  EXPECT_FALSE(
      Place({{"placeTagSearch", "s"}, {"tagSearch", "t"}, {"seriesTag", "T"}, {"seriesStart", INT_MAX}}).contains("error"));
  // The original takes the start; the results count on from there, kept to 32 bits.
  const auto top = ChildrenOf(layer);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(TagTexts(top[0]).back(), "t2147483647");
  // 2147483647 + 1 doesn't fit 32 signed bits and comes out 2^32 lower, at −2147483648; the next
  // number counts up from there.
  EXPECT_EQ(TagTexts(top[1]).back(), "t-2147483648");
  EXPECT_EQ(TagTexts(top[2]).back(), "t-2147483647");
}

}  // namespace
}  // namespace objects_test
