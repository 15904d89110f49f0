// The road from art to pixels the raster writers share: the resolution a
// raster is made and declared at, the pixel grid, the buffer functions, and
// real rasters of the stand-in read and made again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/Suites.h"
#include "core/ConstantTables.h"
#include "export/RasterPixels.h"
#include "export/RasterWriters.h"
#include "export/Rasterizing.h"
#include "model/Document.h"
#include "model/RasterPixels.h"

namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;

const hostapp::Color kRed{hostapp::ColorKind::Three, {1, 0, 0, 0}};

class RasterRoad : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<DocumentBuilder>(kit.App()); }
  // Declared before doc, so it is built first and destroyed last; the builder works on this kit's
  // application and must not outlive it.
  testing_support::KitSuites kit;
  std::unique_ptr<DocumentBuilder> doc;
};

// Fills a buffer with each byte's own index modulo 256, so a test can work out from a row, column
// and channel which value has to turn up after a crop or reorder.
PixelBuffer Buffer(size_t width, size_t height, size_t channels) {
  PixelBuffer b;
  b.width = width;
  b.height = height;
  b.channels = channels;
  for (size_t i = 0; i < width * height * channels; ++i) b.data.push_back(static_cast<uint8_t>(i));
  return b;
}

TEST_F(RasterRoad, PixelSizeCapsTheRasterMadeAndDeclaresTheUnscaledResolution) {
  struct Case {
    double width, height, resolution, scale, documentScale;
    uint32_t res, fileRes;
  };
  // The resolution asked for is item resolution × document scale × scale, lowered if the longer
  // side would get too many pixels. 10000 points at 300 are 10000 / 72 × 300 = 41666.7 pixels, and
  // the cap brings that down to 117.96, rounded to 118. The file's resolution is the capped one
  // divided by scale again: with scale 2, 600 is lowered to 117.96 and half of it rounds to 59.
  // Capping before scaling would have made 236 of it.
  const Case cases[] = {
      {100, 50, 300, 1, 1, 300, 300},
      {10000, 50, 300, 1, 1, 118, 118},  // 41666.7 pixels: lowered to 117.96
      {50, 10000, 300, 1, 1, 118, 118},  // the longer side, whichever it is
      {100, 50, 300, 2, 1, 600, 300},
      {10000, 50, 300, 2, 1, 118, 59},  // capped at r × scale, not before the scale
      {100, 50, 150, 1, 2, 300, 300},   // the document scale is part of r
      {100, 50, 72.5, 1, 1, 73, 73},    // halves away from zero
      {100, 50, -20, 1, 1, 0, 0},       // never a negative value as unsigned
      {100, 50, 0.4, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    doc->SetScale(c.documentScale);
    json item = {{"resolution", c.resolution}};
    // No case expects 7, so an output that is never written shows up as a failure.
    uint32_t res = 7, fileRes = 7;
    // Rectangles are given as left, top, right, bottom with y growing upwards, which is why the
    // height stands in the top place.
    EXPECT_TRUE(RasterPixelSize(item, c.scale, AIRealRect{0, c.height, c.width, 0}, res, fileRes));
    EXPECT_EQ(res, c.res) << c.width << " at " << c.resolution << " scale " << c.scale;
    EXPECT_EQ(fileRes, c.fileRes) << c.width << " at " << c.resolution << " scale " << c.scale;
    EXPECT_EQ(item["resolution"], c.res);
    EXPECT_EQ(item["fileResolution"], c.fileRes);
    // Checked apart from the value, because the JSON library treats signed and unsigned numbers of
    // equal value as equal.
    EXPECT_TRUE(item["resolution"].is_number_unsigned());
  }
  // Without a "resolution" key both results fall back to 72.
  json item = json::object();
  uint32_t res = 0, fileRes = 0;
  doc->SetScale(1);
  RasterPixelSize(item, 1, AIRealRect{0, 10, 10, 0}, res, fileRes);
  EXPECT_EQ(res, 72u);
  EXPECT_EQ(fileRes, 72u);
}

// For each side, whichever of padding and bleed is larger receives the whole extra margin and the
// other receives none. Three pixels at 144 are 3 × 72 / 144 = 1.5 points.
TEST_F(RasterRoad, TheLargerMarginGetsThreePixels) {
  const Margins padding{10, 0, 5, 0};
  const Margins bleed{0, 4, 5, 0};
  Margins extraPadding, extraBleed;
  ASSERT_TRUE(MinimumRasterMargins(padding, bleed, 144, extraPadding, extraBleed));
  EXPECT_DOUBLE_EQ(extraPadding.left, 1.5);
  EXPECT_DOUBLE_EQ(extraBleed.left, 0);
  EXPECT_DOUBLE_EQ(extraBleed.right, 1.5);  // bleed larger
  EXPECT_DOUBLE_EQ(extraBleed.top, 1.5);    // a tie goes to the bleed
  EXPECT_DOUBLE_EQ(extraBleed.bottom, 1.5);
  EXPECT_DOUBLE_EQ(extraPadding.top + extraPadding.right + extraPadding.bottom, 0);
  // Three pixels of the raster made, whatever the document scale.
  doc->SetScale(2);
  // 3 × 72 / 72 = 3 points; a result that took in the document scale of 2 would be 1.5 or 6.
  ASSERT_TRUE(MinimumRasterMargins(padding, bleed, 72, extraPadding, extraBleed));
  EXPECT_DOUBLE_EQ(extraPadding.left, 3);
  // At resolution 0 a pixel has no size in points, so the call reports failure.
  EXPECT_FALSE(MinimumRasterMargins(padding, bleed, 0, extraPadding, extraBleed));
}

TEST_F(RasterRoad, RectanglesSnapToWholeAndHalfPoints) {
  const AIRealRect r{10.4, 20.6, 30.5, -0.25};
  // At 72 a pixel is one point, so each edge goes to the nearest whole number by itself: 10.4 to
  // 10, 20.6 to 21, 30.5 to 31.
  const AIRealRect at72 = SnapRectToPixelGrid(r, 72);
  EXPECT_DOUBLE_EQ(at72.left, 10);
  EXPECT_DOUBLE_EQ(at72.top, 21);
  EXPECT_DOUBLE_EQ(at72.right, 31);
  EXPECT_DOUBLE_EQ(at72.bottom, 0);
  // At 144 the grid step is half a point. 10.4 is 20.8 pixels, rounded to 21 and so 10.5 points;
  // 20.6 is 41.2 pixels, rounded to 41 and so 20.5.
  const AIRealRect at144 = SnapRectToPixelGrid(r, 144);
  EXPECT_DOUBLE_EQ(at144.left, 10.5);
  EXPECT_DOUBLE_EQ(at144.top, 20.5);
  EXPECT_DOUBLE_EQ(at144.right, 30.5);
  EXPECT_DOUBLE_EQ(at144.bottom, 0);  // −0.5 pixels rounds up
  // A resolution of zero or below gives the same edges as 72.
  EXPECT_DOUBLE_EQ(SnapRectToPixelGrid(r, 0).left, 10);
  EXPECT_DOUBLE_EQ(SnapRectToPixelGrid(r, -3).top, 21);
}

TEST_F(RasterRoad, ArtSnapsOntoThePixelGrid) {
  AIArtHandle box = doc->AddRect(doc->FirstLayer(), {10.3, 50.2, 40.6, 20.1});
  AIArtHandle line = doc->AddPath(doc->FirstLayer(), {{5.3, 10}, {5.3, 60}}, false);
  // In pixels the edges are 20.6, 100.4, 81.2 and 40.2. They round to 21, 100, 81 and 40, which
  // are the points checked below.
  ASSERT_TRUE(SnapArtToPixelGrid(box, 144));
  AIRealRect b;
  ASSERT_EQ(sAIArt->GetArtBounds(box, nullptr, kNoStrokeBounds, &b), kNoErr);
  EXPECT_NEAR(b.left, 10.5, 1e-9);
  EXPECT_NEAR(b.top, 50, 1e-9);
  EXPECT_NEAR(b.right, 40.5, 1e-9);
  EXPECT_NEAR(b.bottom, 20, 1e-9);
  // Comparing whole dumps shows that a refused call leaves the document as it was, not only the
  // line.
  const json before = doc->Dump();
  EXPECT_FALSE(SnapArtToPixelGrid(line, 72));  // zero width: not moved
  EXPECT_FALSE(SnapArtToPixelGrid(nullptr, 72));
  EXPECT_EQ(doc->Dump(), before);

  AIArtHandle group = doc->AddGroup(doc->FirstLayer());
  AIArtHandle inner = doc->AddRect(group, {0.2, 9.8, 5.4, 0.3});
  // No art is passed: the call finds it in the document, down to the rectangle inside the group.
  // It returns true although the zero-width line, which can't be snapped, is still there.
  EXPECT_TRUE(MakeArtPixelPerfect(json{{"resolution", 72}}));
  ASSERT_EQ(sAIArt->GetArtBounds(inner, nullptr, kNoStrokeBounds, &b), kNoErr);
  EXPECT_NEAR(b.left, 0, 1e-9);
  EXPECT_NEAR(b.top, 10, 1e-9);
  EXPECT_NEAR(b.right, 5, 1e-9);
  EXPECT_NEAR(b.bottom, 0, 1e-9);
}

TEST(PixelBuffers, CropCutsTheBorderOrRefuses) {
  const PixelBuffer ten = Buffer(10, 10, 2);
  PixelBuffer out;
  // The border is taken from both sides: 10 - 2 × 3 = 4 pixels are left each way, 4 × 4 × 2 = 32
  // bytes.
  ASSERT_TRUE(CropPixelBuffer(ten, 3, 3, out));
  EXPECT_EQ(out.width, 4u);
  EXPECT_EQ(out.height, 4u);
  EXPECT_EQ(out.channels, 2u);
  ASSERT_EQ(out.data.size(), 32u);
  EXPECT_EQ(out.data[0], (3 * 10 + 3) * 2);        // row 3, column 3
  // An output row is 4 pixels × 2 channels, so byte 8 starts the second one.
  EXPECT_EQ(out.data[8], ((4 * 10 + 3) * 2) % 256);  // the next row
  EXPECT_EQ(out.data[31], ((6 * 10 + 6) * 2 + 1) % 256);
  // 10 - 2 × 5 leaves nothing in at least one direction, which is refused instead of giving an
  // empty buffer.
  EXPECT_FALSE(CropPixelBuffer(ten, 5, 5, out));
  EXPECT_FALSE(CropPixelBuffer(ten, 0, 5, out));
  // The smallest result allowed: 11 - 10 by 7 - 6 is a single pixel.
  EXPECT_TRUE(CropPixelBuffer(Buffer(11, 7, 1), 5, 3, out));
  EXPECT_EQ(out.width * out.height, 1u);
  ASSERT_TRUE(CropPixelBuffer(ten, 0, 0, out));
  EXPECT_EQ(out.data, ten.data);
  // The data has to be exactly width × height × channels bytes; one byte short is refused even
  // when no border is cut.
  PixelBuffer broken = ten;
  broken.data.pop_back();
  EXPECT_FALSE(CropPixelBuffer(broken, 0, 0, out));
  EXPECT_FALSE(CropPixelBuffer(Buffer(6, 6, 3), 3, 3, out));  // six pixels or fewer can't lose three a side

  // In place, as the writers cut: the same pixels as into another buffer.
  PixelBuffer same = Buffer(10, 9, 3);
  // The separate result is made first, because the next call overwrites its own source.
  ASSERT_TRUE(CropPixelBuffer(same, 3, 3, out));
  ASSERT_TRUE(CropPixelBuffer(same, 3, 3, same));
  EXPECT_EQ(same.width, 4u);
  EXPECT_EQ(same.height, 3u);
  EXPECT_EQ(same.data, out.data);
}

TEST(PixelBuffers, ReorderMovesTheFirstChannelLast) {
  PixelBuffer argb;
  argb.width = 2;
  argb.height = 1;
  argb.channels = 4;
  argb.data = {255, 1, 2, 3, 128, 4, 5, 6};
  PixelBuffer out;
  // Two pixels with alpha in front. The first byte of each moves behind the other three, so 255,
  // 1, 2, 3 becomes 1, 2, 3, 255.
  ASSERT_TRUE(ReorderPixelChannels(argb, out));
  EXPECT_EQ(out.data, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 128}));
  // The rotation doesn't depend on alpha: with three channels, 1, 2, 3 becomes 2, 3, 1. Two rows
  // of one pixel also show that it restarts at each pixel.
  PixelBuffer rgb = argb;
  rgb.channels = 3;
  rgb.width = 1;
  rgb.data = {1, 2, 3, 4, 5, 6};
  rgb.height = 2;
  ASSERT_TRUE(ReorderPixelChannels(rgb, out));
  EXPECT_EQ(out.data, (std::vector<uint8_t>{2, 3, 1, 5, 6, 4}));
  // A single channel leaves nothing to reorder, and the call says so by returning false.
  EXPECT_FALSE(ReorderPixelChannels(Buffer(3, 3, 1), out));
  for (size_t channels : {2u, 4u, 5u}) {
    PixelBuffer same = Buffer(3, 2, channels);
    ASSERT_TRUE(ReorderPixelChannels(same, out));
    ASSERT_TRUE(ReorderPixelChannels(same, same));
    EXPECT_EQ(same.data, out.data) << channels;
    // Byte 0 of Buffer holds 0 and is the first channel of the first pixel, so the 0 has to arrive
    // at the pixel's last place.
    EXPECT_EQ(same.data[channels - 1], 0) << channels;  // the first channel, now last
  }
  PixelBuffer broken = argb;
  broken.data.push_back(0);
  EXPECT_FALSE(ReorderPixelChannels(broken, out));
}

TEST_F(RasterRoad, RasterArtMadeFromPixelsReadsBackTheSame) {
  AIArtHandle reference = doc->AddRect(doc->FirstLayer(), {100, 200, 150, 100});
  // The counts include alpha: CMYK with alpha makes 5 channels, gray with alpha 2.
  for (const auto& [space, channels] : {std::pair{kGrayColorSpace, 1}, std::pair{kAlphaRGBColorSpace, 4},
                                        std::pair{kAlphaCMYKColorSpace, 5}, std::pair{kAlphaGrayColorSpace, 2}}) {
    const PixelBuffer pixels = Buffer(5, 3, channels);
    AIRasterRecord record;
    record.colorSpace = space;
    // The record has to agree with the buffer at 8 bits a channel, so 5 channels need 40 bits a
    // pixel.
    record.bitsPerPixel = static_cast<ai_int16>(8 * channels);
    AIArtHandle art = MakeRasterArtFromPixels(pixels, record, kPlaceAbove, reference);
    ASSERT_NE(art, nullptr) << space;
    AIRealRect b;
    ASSERT_EQ(sAIArt->GetArtBounds(art, nullptr, kNoStrokeBounds, &b), kNoErr);
    EXPECT_DOUBLE_EQ(b.left, 100);  // one point a pixel at the reference's top left
    EXPECT_DOUBLE_EQ(b.top, 200);
    EXPECT_DOUBLE_EQ(b.right, 105);
    bool ok = false;
    const PixelBuffer back = ReadRasterPixels(art, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.width, 5u);
    EXPECT_EQ(back.height, 3u);
    EXPECT_EQ(back.channels, static_cast<size_t>(channels));
    EXPECT_EQ(back.data, pixels.data);
  }
  // The mismatch has to be found before any art is left behind, which the equal dumps below prove.
  AIRasterRecord rgb;  // three channels for a buffer of four
  const json before = doc->Dump();
  EXPECT_EQ(MakeRasterArtFromPixels(Buffer(2, 2, 4), rgb, kPlaceAbove, reference), nullptr);
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(RasterRoad, OnlyEightBitRastersOfKnownSpacesAreRead) {
  AIArtHandle raster = doc->AddRaster(doc->FirstLayer(), {0, 10, 10, 0}, 4, 4);
  // 4 × 4 pixels of 3 channels are 48 bytes.
  doc->SetRasterPixels(raster, kRGBColorSpace, std::vector<uint8_t>(48, 9));
  bool ok = false;
  EXPECT_EQ(ReadRasterPixels(raster, ok).data, std::vector<uint8_t>(48, 9));
  EXPECT_TRUE(ok);
  AIRasterRecord record;
  ASSERT_EQ(sAIRaster->GetRasterInfo(raster, &record), kNoErr);
  record.bitsPerPixel = 48;  // 16 bits a channel
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &record), kNoErr);
  EXPECT_TRUE(ReadRasterPixels(raster, ok).data.empty());
  EXPECT_FALSE(ok);
  // Back to 8 bits a channel, so that only the empty bounds can be the reason for the refusal.
  record.bitsPerPixel = 24;
  record.bounds = {0, 0, 0, 0};
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &record), kNoErr);
  ReadRasterPixels(raster, ok);
  EXPECT_FALSE(ok);
  ReadRasterPixels(doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0}), ok);
  EXPECT_FALSE(ok);
  ReadRasterPixels(nullptr, ok);
  EXPECT_FALSE(ok);
}

TEST_F(RasterRoad, TheExportRasterHoldsEveryLayerInsideTheArea) {
  AIArtHandle red = doc->AddRect(doc->FirstLayer(), {10, 20, 20, 10});
  doc->FillColor(red, kRed);
  AILayerHandle second = doc->AddLayer("Second");
  doc->AddRect(second, {0, 30, 5, 25});  // black by default
  RasterOptions options;
  options.resolution = 144;
  // 30 points at 144 make 60 pixels a side, with row 0 at the top of the area. The red square
  // covers pixels 20 to 40 both ways, and the black one on the second layer covers 0 to 10 in the
  // top left corner. The three points read below lie in red, in black and on empty ground.
  AIArtHandle raster = RasterizeExportArt(options, AIRealRect{0, 30, 30, 0});
  ASSERT_NE(raster, nullptr);
  bool ok = false;
  const PixelBuffer pixels = ReadRasterPixels(raster, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(pixels.width, 60u);
  ASSERT_EQ(pixels.height, 60u);
  ASSERT_EQ(pixels.channels, 3u);
  const auto at = [&](size_t x, size_t y) {
    const uint8_t* p = pixels.data.data() + (y * pixels.width + x) * 3;
    return std::vector<int>(p, p + 3);
  };
  EXPECT_EQ(at(30, 30), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(2, 2), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(at(50, 50), (std::vector<int>{255, 255, 255}));  // white paper without alpha
  ASSERT_EQ(kit.App().Journal().empty(), false);
  EXPECT_EQ(kit.App().Journal().back(), "Rasterize type 0 resolution 144 antialiasing 2 options 0x0 spot 0 order 5");

  // The export raster is art in the document itself, so it has to go before the next one is made,
  // or it could be drawn into it.
  ASSERT_EQ(sAIArt->DisposeArt(raster), kNoErr);
  options.transparentBackground = true;
  options.colorModel = kRasterGrayscale;
  options.antiAlias = 0;
  raster = RasterizeExportArt(options, AIRealRect{0, 30, 30, 0});
  ASSERT_NE(raster, nullptr);
  const PixelBuffer grey = ReadRasterPixels(raster, ok);
  // Gray plus alpha: two bytes a pixel, hence the factor 2 in the index below.
  EXPECT_EQ(grey.channels, 2u);
  EXPECT_EQ(grey.data[((50 * grey.width) + 50) * 2], 0);  // transparent where nothing is drawn
  // An antiAlias option of 0 reaches the host as 1, while the default 2 in the first run arrived
  // unchanged.
  EXPECT_EQ(kit.App().Journal().back(), "Rasterize type 6 resolution 144 antialiasing 1 options 0x0 spot 0 order 5");
}

TEST_F(RasterRoad, WritersReplaceStaleBytesAndRefuseWhatTheyCantWrite) {
  doc->FillColor(doc->AddRect(doc->FirstLayer(), {0, 10, 5, 0}), kRed);
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zavik-raster-writers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // 16 points a side at the default 72 are 16 pixels, and the writers cut three from each side.
  const AIRealRect area{-3, 13, 13, -3};  // 10 × 10 pixels and the border
  const json item = {{"fileResolution", 300}};
  for (const std::string name : {"stale.jpg", "stale.png"}) {
    const std::string path = (folder / name).string();
    // Longer than either export, so a writer that didn't truncate the file would leave a tail of x
    // behind.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    std::string error;
    const bool jpeg = name.ends_with(".jpg");
    ASSERT_TRUE(jpeg ? ExportJpeg(item, ai::FilePath(ai::UnicodeString(path)), area, error)
                     : ExportPng(item, ai::FilePath(ai::UnicodeString(path)), area, error));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_LT(bytes.size(), 5000u) << name;
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos) << name;
    if (jpeg) {
      // A JPEG starts with FF D8 and ends with FF D9; finding the end marker in the last two bytes
      // means nothing follows the image.
      EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    }
  }
  // The encoder's output buffer is shared, and the writer has to leave it empty for the next
  // export.
  EXPECT_TRUE(JpegOutputBuffer.empty());

  std::string error;
  const ai::FilePath file(ai::UnicodeString((folder / "none.jpg").string()));
  // A missing "fileResolution" fails without any message, unlike options that can't be read.
  EXPECT_FALSE(ExportJpeg(json::object(), file, area, error));  // no "fileResolution"
  EXPECT_FALSE(ExportPng(json::object(), file, area, error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(ExportJpeg(item, file, AIRealRect{-3, 3, 3, -3}, error));  // six pixels: nothing left
  EXPECT_FALSE(ExportPng({{"fileResolution", 72}, {"colorSpace", "Lab"}}, file, area, error));
  EXPECT_EQ(error, "Can't read export options");
  // Emptied so that the same message below must come from the second call.
  error.clear();
  EXPECT_FALSE(ExportJpeg({{"fileResolution", 72}, {"lzwCompression", 1}}, file, area, error));
  EXPECT_EQ(error, "Can't read export options");
  // The refusals above happen before the output file is created.
  EXPECT_FALSE(std::filesystem::exists(folder / "none.jpg"));
  std::filesystem::remove_all(folder);

  // A JPEG side is 16 bits: a longer one is refused, never cut.
  PixelBuffer line;
  line.width = 65536;
  line.height = 1;
  line.data.assign(65536, 128);
  // 65536 needs 17 bits and would become 0 in a 16-bit field.
  EXPECT_FALSE(EncodeJpeg(line, 100));
  EXPECT_TRUE(JpegOutputBuffer.empty());
  line.width = 65535;  // past libjpeg's own 65500: its error, not a crash
  // Keeps the byte count equal to the width, so that only the size of the side can make the
  // encoder fail.
  line.data.pop_back();
  EXPECT_FALSE(EncodeJpeg(line, 100));
  line.width = 65500;
  line.data.resize(65500);
  EXPECT_TRUE(EncodeJpeg(line, 100));
  // A successful encode leaves its bytes in the shared buffer. Without this a later check for an
  // empty buffer would fail.
  JpegOutputBuffer.clear();
}

TEST(JpegQuality, NamesAreExact) {
  // Only the exact spelling of a known name counts. A different case, a number or a missing key
  // all give 100, so the number 80 isn't taken as a quality.
  const std::pair<json, int> cases[] = {
      {json{{"jpegQuality", "Low"}}, 80},     {json{{"jpegQuality", "Medium"}}, 90},
      {json{{"jpegQuality", "High"}}, 95},    {json{{"jpegQuality", "Maximum"}}, 100},
      {json{{"jpegQuality", "high"}}, 100},   {json{{"jpegQuality", 80}}, 100},
      {json::object(), 100},
  };
  for (const auto& [item, quality] : cases) EXPECT_EQ(JpegQualityOf(item), quality) << item;
}

}  // namespace
