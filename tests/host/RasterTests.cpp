// Raster art with pixels, the Raster suite's tiles, and the renderer behind
// the Rasterize suite: pixels checked in the raster's own colour model.
#include <cmath>
#include <filesystem>
#include <limits>

#include "HostTest.h"
#include "files/NativeDocument.h"
#include "files/NativeFormat.h"
#include "model/RasterPixels.h"
#include "render/Renderer.h"
#include "suites/RasterSuite.h"
#include "suites/RasterizeSuite.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;
using hostapp::Color;
using hostapp::ColorKind;

// Components run from 0 to 1, so full red becomes 255 in an 8-bit raster.
const Color kRed{ColorKind::Three, {1, 0, 0, 0}};
const Color kBlue{ColorKind::Three, {0, 0, 1, 0}};

// The tests draw art, rasterize it or write tiles, then check the stored bytes through Pixel().
// That goes straight to the model, so it doesn't depend on the tile reading that is itself under
// test.
class RasterTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();
  const AIRasterSuite* raster = Acquire<AIRasterSuite>(kAIRasterSuite, kAIRasterSuiteVersion);
  const AIRasterizeSuite* rasterize = Acquire<AIRasterizeSuite>(kAIRasterizeSuite, kAIRasterizeSuiteVersion);

  // The caller owns the returned set and has to dispose of it.
  AIArtSetHandle SetOf(const std::vector<AIArtHandle>& members) {
    AIArtSetHandle set = nullptr;
    EXPECT_EQ(artSet->NewArtSet(&set), kNoErr);
    EXPECT_EQ(artSet->ArrayArtSet(set, members.data(), members.size()), kNoErr);
    return set;
  }

  // Rasterizes the art over the bounds, above the first art; null on error.
  AIArtHandle Rasterize(const std::vector<AIArtHandle>& members, AIRasterizeType type, double resolution,
                        const AIRealRect& bounds, ai_int16 antialiasing = kRasterizeAntialiasNone,
                        AIErr* error = nullptr) {
    // The set lives just for this call and is disposed on success and failure alike, so callers
    // have nothing to clean up. members mustn't be empty, since front() is used as the place for
    // the new raster.
    AIArtSetHandle set = SetOf(members);
    AIRasterizeSettings settings;
    settings.type = type;
    settings.resolution = resolution;
    settings.antialiasing = antialiasing;
    AIArtHandle made = nullptr;
    const AIErr result = rasterize->Rasterize(set, &settings, &bounds, kPlaceAbove, members.front(), &made, nullptr);
    // Reported before the result is reduced to null or a handle, so a test can tell why nothing
    // was made.
    if (error != nullptr) *error = result;
    artSet->DisposeArtSet(&set);
    return result == kNoErr ? made : nullptr;
  }

  // The art has to be a raster, as the result of As is dereferenced unchecked. The reference
  // points into the model, so later changes to the art show through it.
  const hostapp::RasterData& Data(AIArtHandle art) { return *doc.Model(art).As<hostapp::RasterData>(); }

  // The channels of pixel (x, y) of a raster.
  std::vector<int> Pixel(AIArtHandle art, int x, int y) {
    const hostapp::RasterData& d = Data(art);
    // Holds for 8-bit channels, where bits per pixel / 8 is the channel count.
    const int channels = d.bitsPerPixel / 8;
    // Rows run from the top without padding. In an RGB raster 20 pixels wide, pixel (10, 10)
    // starts at byte (10 × 20 + 10) × 3 = 630. x and y aren't checked, so they must lie inside the
    // raster.
    const uint8_t* p = d.pixels->data() + (static_cast<size_t>(y) * d.pixelWidth + x) * channels;
    return std::vector<int>(p, p + channels);
  }
};

TEST_F(RasterTest, TilesReadAndWritePixelsInAnyChannelOrder) {
  AIArtHandle picture = doc.AddRaster(layer, {0, 2, 2, 0}, 2, 1);
  AIRasterRecord record;
  record.bounds = {0, 0, 2, 1};
  // Four channels of 8 bits make the 32 bits per pixel, with alpha as channel 0.
  record.colorSpace = kAlphaRGBColorSpace;
  record.bitsPerPixel = 32;
  ASSERT_EQ(raster->SetRasterInfo(picture, &record), kNoErr);

  // Written as red, green, blue, alpha; kept alpha first.
  uint8_t rgba[8] = {10, 20, 30, 255, 40, 50, 60, 128};
  AITile tile;
  tile.data = rgba;
  // Slices are top, left, bottom, right, then the first channel and the one past the last: one
  // row, two columns, channels 0 to 3.
  tile.bounds = {0, 0, 1, 2, 0, 4};
  // Strides in bytes: 4 from pixel to pixel, and 2 × 4 = 8 from row to row.
  tile.rowBytes = 8;
  tile.colBytes = 4;
  // Indexed by raster channel, giving its byte within a tile pixel: alpha (channel 0) is at byte
  // 3, red (channel 1) at byte 0. So 10 20 30 255 is stored as 255 10 20 30.
  const ai_int16 toRgba[] = {3, 0, 1, 2};
  std::copy(std::begin(toRgba), std::end(toRgba), tile.channelInterleave);
  const AISlice whole{0, 0, 1, 2, 0, 4};
  ASSERT_EQ(raster->SetRasterTile(picture, &whole, &tile, &whole), kNoErr);
  EXPECT_EQ(Pixel(picture, 0, 0), (std::vector<int>{255, 10, 20, 30}));
  EXPECT_EQ(Pixel(picture, 1, 0), (std::vector<int>{128, 40, 50, 60}));

  // A duplicate shares the pixels until one of them is written.
  AIArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(picture, kPlaceAbove, picture, &copy), kNoErr);
  // Compares addresses, not contents: the duplicate has to hold the very same buffer.
  EXPECT_EQ(Data(copy).pixels.get(), Data(picture).pixels.get());
  uint8_t green[1] = {99};
  AITile one;
  one.data = green;
  one.bounds = {0, 0, 1, 1, 0, 1};
  one.rowBytes = 1;
  one.colBytes = 1;
  // Channels 2 to 3 select green alone in alpha, red, green, blue. The tile has one channel, so
  // its own slice says 0 to 1 and the two differ in position but not in size.
  const AISlice greenOfFirst{0, 0, 1, 1, 2, 3};
  const AISlice inTile{0, 0, 1, 1, 0, 1};
  ASSERT_EQ(raster->SetRasterTile(copy, &greenOfFirst, &one, &inTile), kNoErr);
  EXPECT_EQ(Pixel(copy, 0, 0), (std::vector<int>{255, 10, 99, 30}));
  // The write gave the copy its own pixels; had the buffer stayed shared, green would be 99 here
  // too.
  EXPECT_EQ(Pixel(picture, 0, 0), (std::vector<int>{255, 10, 20, 30}));

  uint8_t back[8] = {};
  AITile read;
  read.data = back;
  read.bounds = whole;
  read.rowBytes = 8;
  read.colBytes = 4;
  // This tile sets no interleave, so the pixels come back in the raster's own order, alpha first.
  ASSERT_EQ(raster->GetRasterTile(copy, &whole, &read, &whole), kNoErr);
  EXPECT_EQ(std::vector<int>(back, back + 8), (std::vector<int>{255, 10, 99, 30, 128, 40, 50, 60}));

  // Slices past the raster, and depths other than 8 bits, are refused.
  const AISlice tooWide{0, 0, 1, 3, 0, 4};
  // The right edge is 3 on a raster 2 pixels wide.
  EXPECT_EQ(raster->GetRasterTile(copy, &tooWide, &read, &tooWide), kBadParameterErr);
  record.bitsPerPixel = 64;
  // The record itself accepts 64 bits per pixel, 16 for each of four channels; it is the tile call
  // after it that refuses the depth.
  ASSERT_EQ(raster->SetRasterInfo(copy, &record), kNoErr);
  EXPECT_EQ(raster->GetRasterTile(copy, &whole, &read, &whole), kBadParameterErr);
  record.colorSpace = 3;
  EXPECT_EQ(raster->SetRasterInfo(copy, &record), kBadParameterErr);
}

TEST_F(RasterTest, ANewRasterMeasuresAPointAPixelFromTheReferenceTopLeft) {
  AIArtHandle reference = doc.AddRect(layer, {100, 300, 200, 250});
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kRasterArt, kPlaceAbove, reference, &made), kNoErr);
  AIRasterRecord record;
  record.bounds = {0, 0, 40, 30};
  record.colorSpace = kGrayColorSpace;
  record.bitsPerPixel = 8;
  // The new art gets its size here: from the reference's top left (100, 300), 40 × 30 pixels at a
  // point each reach right to 140 and down to 270.
  ASSERT_EQ(raster->SetRasterInfo(made, &record), kNoErr);
  AIRealRect bounds;
  ASSERT_EQ(art->GetArtBounds(made, nullptr, kNoStrokeBounds, &bounds), kNoErr);
  ExpectRect(bounds, 100, 300, 140, 270);
  AIRasterRecord info;
  ASSERT_EQ(raster->GetRasterInfo(made, &info), kNoErr);
  EXPECT_EQ(info.bounds.right, 40);
  EXPECT_EQ(info.bounds.bottom, 30);
  // One byte per gray pixel, so a row of 40 pixels takes 40 bytes.
  EXPECT_EQ(info.byteWidth, 40);
}

TEST_F(RasterTest, NativeFilesKeepPixelsLosslessly) {
  AIArtHandle picture = doc.AddRaster(layer, {0, 3, 4, 0}, 4, 3, "photo");
  // 4 × 3 pixels of five channels, 60 bytes.
  std::vector<uint8_t> bytes(4 * 3 * 5);
  // The cast wraps (byte 7 is 260, stored as 4), but 37 is odd, so the 60 values all differ and a
  // shifted or reordered byte is noticed.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 1);
  doc.SetRasterPixels(picture, hostapp::kRasterAlphaCMYK, bytes);
  const fs::path file = fs::temp_directory_path() / ("raster-" + std::to_string(::getpid()) + ".ai");
  std::string reason;
  ASSERT_TRUE(hostapp::WriteNativeDocument(doc.Doc(), file.string(), reason)) << reason;
  std::unique_ptr<hostapp::Document> read = hostapp::ReadNativeDocument(file.string(), reason);
  // Removed before the result is checked, so a failed read leaves no file behind.
  fs::remove(file);
  ASSERT_TRUE(read) << reason;
  // back and data refer into the document that read owns, so read has to outlive them.
  const hostapp::Art& back = *read->root->children.front()->children.front();
  const hostapp::RasterData& data = *back.As<hostapp::RasterData>();
  EXPECT_EQ(data.colorSpace, hostapp::kRasterAlphaCMYK);
  ASSERT_TRUE(data.pixels);
  EXPECT_EQ(*data.pixels, bytes);

  // Pixel data that does not fit the record is refused.
  nlohmann::json broken = doc.Dump();
  broken["layers"][0]["art"][0]["data"] = "AAAA";
  EXPECT_FALSE(hostapp::DocumentFromNativeJson(broken, reason));
  // The reason has to mention the field, so a refusal for some other cause wouldn't pass.
  EXPECT_NE(reason.find("data"), std::string::npos) << reason;
}

TEST_F(RasterTest, ARedSquareReadsBackRedInEveryModel) {
  AIArtHandle square = doc.AddRect(layer, {0, 10, 10, 0});
  doc.FillColor(square, kRed);
  // Five points of margin around the square. At 72 pixels per inch a pixel is a point, so the
  // raster is 20 wide, (10, 10) falls in the square and (1, 1) in the margin.
  const AIRealRect area{-5, 15, 15, -5};
  struct Case {
    AIRasterizeType type;
    std::vector<int> inside;
    std::vector<int> outside;
  };
  // Without alpha the margin is white paper: 255 in RGB and gray, no ink in CMYK. With alpha it is
  // zero throughout. Gray 76 fits the usual red weight: 0.299 × 255 = 76.2.
  const Case cases[] = {
      {kRasterizeRGB, {255, 0, 0}, {255, 255, 255}},
      {kRasterizeCMYK, {0, 255, 255, 0}, {0, 0, 0, 0}},
      {kRasterizeGrayscale, {76}, {255}},
      {kRasterizeARGB, {255, 255, 0, 0}, {0, 0, 0, 0}},
      {kRasterizeACMYK, {255, 0, 255, 255, 0}, {0, 0, 0, 0, 0}},
      {kRasterizeAGrayscale, {255, 76}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    AIArtHandle made = Rasterize({square}, c.type, 72, area);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Data(made).pixelWidth, 20);
    EXPECT_EQ(Pixel(made, 10, 10), c.inside);
    EXPECT_EQ(Pixel(made, 1, 1), c.outside);
    AIRealRect bounds;
    ASSERT_EQ(art->GetArtBounds(made, nullptr, kNoStrokeBounds, &bounds), kNoErr);
    ExpectRect(bounds, -5, 15, 15, -5);
  }
  // The raster goes above the reference art; the art stays.
  AIArtHandle above = nullptr;
  // Siblings run from front to back, so the prior sibling is the art directly above the square.
  ASSERT_EQ(art->GetArtPriorSibling(square, &above), kNoErr);
  EXPECT_EQ(doc.Model(above).type, kRasterArt);
}

TEST_F(RasterTest, EveryInkLandsOnItsOwnChannel) {
  // Four different ink amounts, and a square of cyan alone over part of it.
  AIArtHandle back = doc.AddRect(layer, {0, 10, 10, 0});
  // The amounts give 51, 102, 153 and 204 of 255, all different, so two exchanged inks can't go
  // unnoticed.
  doc.FillColor(back, hostapp::Color{hostapp::ColorKind::Four, {0.2, 0.4, 0.6, 0.8}});
  AIArtHandle front = doc.AddRect(layer, {5, 10, 10, 5});
  doc.FillColor(front, hostapp::Color{hostapp::ColorKind::Four, {1, 0, 0, 0}});
  // Puts the cyan square in front whatever place AddRect gave it; the overlap check depends on
  // that order.
  doc.Doc().Move(doc.Model(front), hostapp::AtFront(*doc.Model(front).parent));
  const AIRealRect area{0, 10, 10, 0};
  AIArtHandle cmyk = Rasterize({back, front}, kRasterizeCMYK, 72, area);
  ASSERT_NE(cmyk, nullptr);
  // Pixel rows count down while art y goes up: row 8 is y 1 to 2, under the back square alone, and
  // row 1 at column 8 lies in both squares.
  EXPECT_EQ(Pixel(cmyk, 1, 8), (std::vector<int>{51, 102, 153, 204}));
  // The front colour replaces the inks below and doesn't add to them: the magenta of 102 is gone.
  EXPECT_EQ(Pixel(cmyk, 8, 1), (std::vector<int>{255, 0, 0, 0}));
  AIArtHandle acmyk = Rasterize({back, front}, kRasterizeACMYK, 72, area);
  ASSERT_NE(acmyk, nullptr);
  EXPECT_EQ(Pixel(acmyk, 1, 8), (std::vector<int>{255, 51, 102, 153, 204}));
  EXPECT_EQ(Pixel(acmyk, 8, 1), (std::vector<int>{255, 255, 0, 0, 0}));
}

TEST_F(RasterTest, CompoundPathsClipGroupsStrokesAndRastersAreDrawn) {
  // A 30 × 30 square with an even-odd hole of 10 × 10 in the middle.
  AIArtHandle ring = doc.AddCompoundPath(layer);
  AIArtHandle outer = doc.AddRect(ring, {0, 30, 30, 0});
  AIArtHandle inner = doc.AddRect(ring, {10, 20, 20, 10});
  for (AIArtHandle path : {outer, inner}) {
    doc.FillColor(path, kBlue);
    // The style is shared and const, so it is copied, changed and put back as a new one; other art
    // that holds the old style isn't affected.
    hostapp::ArtStyle style = *doc.Model(path).style;
    // Under even-odd a point in the inner square lies inside two outlines and is left out,
    // whichever way the paths run.
    style.paintFields[static_cast<size_t>(style.FocusFillIndex())].evenOdd = true;
    doc.Model(path).style = std::make_shared<const hostapp::ArtStyle>(style);
  }
  // A red square clipped to its left half, behind the ring.
  AIArtHandle clip = doc.AddClipGroup(layer);
  // The mask spans x 40 to 55 of a square from 40 to 70, so x = 45 shows red and x = 60 shows
  // paper.
  doc.ClipMask(doc.AddRect(clip, {40, 30, 55, 0}));
  doc.FillColor(doc.AddRect(clip, {40, 30, 70, 0}), kRed);
  // A 2 × 1 pixel raster art stretched over 20 × 10 points.
  AIArtHandle picture = doc.AddRaster(layer, {80, 10, 100, 0}, 2, 1);
  // Green, then black. Each pixel covers 10 × 10 points, the first from x 80 to 90 and the second
  // from 90 to 100.
  doc.SetRasterPixels(picture, hostapp::kRasterRGB, {0, 255, 0, 0, 0, 0});
  // A stroke 4 pt wide along y = 40.
  AIArtHandle line = doc.AddPath(layer, {{0, 40}, {30, 40}}, false);
  doc.Unstroke(line).Stroke(line, 4).StrokeColor(line, kRed);
  // Drops the fill from a copy of the style, so what appears along this line comes from its
  // stroke.
  doc.Model(line).style = [&] {
    hostapp::ArtStyle s = *doc.Model(line).style;
    s.paintFields.erase(s.paintFields.begin() + s.FocusFillIndex());
    return std::make_shared<const hostapp::ArtStyle>(s);
  }();

  AIArtHandle made = Rasterize({ring, clip, picture, line}, kRasterizeRGB, 72, {0, 50, 100, 0});
  ASSERT_NE(made, nullptr);
  // Turns art coordinates into pixels by flipping y in the 50-point area and cutting fractions: y
  // = 41.5 is row 8, y 41 to 42, inside the stroke's 38 to 42, and y = 44 is row 6, outside it.
  auto at = [&](double x, double y) { return Pixel(made, static_cast<int>(x), static_cast<int>(50 - y)); };
  const std::vector<int> white{255, 255, 255}, blue{0, 0, 255}, red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
  EXPECT_EQ(at(5, 5), blue);
  EXPECT_EQ(at(15, 15), white);  // the hole
  EXPECT_EQ(at(45, 15), red);
  EXPECT_EQ(at(60, 15), white);  // clipped away
  EXPECT_EQ(at(85, 5), green);
  EXPECT_EQ(at(95, 5), black);
  EXPECT_EQ(at(15, 41.5), red);
  EXPECT_EQ(at(15, 44), white);
}

TEST_F(RasterTest, HiddenArtIsNotDrawnAndTextIsDrawnAsItsOutlines) {
  AIArtHandle hidden = doc.AddRect(layer, {0, 20, 20, 0});
  doc.FillColor(hidden, kRed).Hide(hidden);
  AIArtHandle text = doc.AddTextFrame(layer, "HHHH", {0, 30});
  AIArtHandle made = Rasterize({hidden, text}, kRasterizeGrayscale, 72, {0, 50, 60, 0});
  ASSERT_NE(made, nullptr);
  const hostapp::RasterData& d = Data(made);
  int dark = 0;
  // Rows from 30 on are y 20 down to 0, the band the hidden square covers. Were it drawn, its red
  // would turn up there as a gray darker than 255.
  for (int y = 0; y < d.pixelHeight; ++y) {
    for (int x = 0; x < d.pixelWidth; ++x) {
      const int v = (*d.pixels)[static_cast<size_t>(y) * d.pixelWidth + x];
      dark += v < 128 ? 1 : 0;
      if (y >= 30) EXPECT_EQ(v, 255) << x << "," << y;  // nothing below the baseline but paper
    }
  }
  // A loose lower bound: enough to show that letters were drawn without tying the test to one
  // font's exact outlines.
  EXPECT_GT(dark, 20);
}

TEST_F(RasterTest, BoundsTakeStrokesAndBadSettingsChangeNothing) {
  AIArtHandle square = doc.AddRect(layer, {0, 100, 100, 0});
  doc.Stroke(square, 10);
  AIArtSetHandle set = SetOf({square});
  AIRealRect bounds;
  ASSERT_EQ(rasterize->ComputeArtBounds(set, &bounds, false), kNoErr);
  // Half of the 10-point stroke lies outside the path, 5 points on each side.
  ExpectRect(bounds, -5, 105, 105, -5);
  artSet->DisposeArtSet(&set);

  // A refused call that left a raster behind would raise this count.
  const size_t before = doc.DocumentOrderNames().size();
  struct Bad {
    double resolution;
    AIRealRect area;
    AIRasterizeType type;
  };
  // The size limits are tested apart: 40000 breaks the limit on a side, while 20000 × 20000 keeps
  // both sides within it but makes 400,000,000 pixels, above 268,435,456.
  const Bad cases[] = {
      {0, {0, 100, 100, 0}, kRasterizeRGB},
      {-72, {0, 100, 100, 0}, kRasterizeRGB},
      {std::numeric_limits<double>::quiet_NaN(), {0, 100, 100, 0}, kRasterizeRGB},
      {std::numeric_limits<double>::infinity(), {0, 100, 100, 0}, kRasterizeRGB},
      {72, {0, 0, 100, 0}, kRasterizeRGB},            // empty
      {72, {0, 40000, 10, 0}, kRasterizeRGB},         // a side past 32767 pixels
      {72, {0, 20000, 20000, 0}, kRasterizeRGB},      // past 2^28 pixels
      {72, {0, 100, 100, 0}, kRasterizeBitmap},
  };
  for (const Bad& c : cases) {
    // Starts as success, so the check below fails unless the helper stores the refusal.
    AIErr error = kNoErr;
    EXPECT_EQ(Rasterize({square}, c.type, c.resolution, c.area, kRasterizeAntialiasArt, &error), nullptr);
    EXPECT_EQ(error, kBadParameterErr);
  }
  EXPECT_EQ(doc.DocumentOrderNames().size(), before);
}

TEST(PixelSize, SidesRoundHalvesAwayFromZero) {
  using hostapp::render::PixelSizeOf;
  // 1000 × 300 / 72 = 4166.67 goes up to 4167, and 500 × 300 / 72 = 2083.33 goes down to 2083.
  EXPECT_EQ(PixelSizeOf({0, 500, 1000, 0}, 300).width, 4167);
  EXPECT_EQ(PixelSizeOf({0, 500, 1000, 0}, 300).height, 2083);
  // 5000 × 235.9152 / 72 is exactly 16383, so a tiny floating-point error either way mustn't move
  // it, as cutting or rounding up could.
  EXPECT_EQ(PixelSizeOf({0, 1, 5000, 0}, 235.9152).width, 16383);
  EXPECT_EQ(PixelSizeOf({0, 1, 1, 0}, 36).width, 1);  // half a pixel
}

}  // namespace
}  // namespace host_tests
