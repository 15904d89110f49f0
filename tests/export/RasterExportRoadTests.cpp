// "exportFile" with PNG and JPEG items through the roads: the files read
// back by libpng and libjpeg (sizes, chunks, densities, pixels), margins
// and snapping seen in the pixels, the raster caps, and the document as it
// was after every item.
#include <vector>

#include "ExportRoad.h"
#include "RasterFiles.h"
#include "model/ArtBounds.h"
#include "model/UndoHistory.h"

namespace export_test {
namespace {

const hostapp::Color kBlack{hostapp::ColorKind::Three, {0, 0, 0, 0}};
const hostapp::Color kRed{hostapp::ColorKind::Three, {1, 0, 0, 0}};
const json kBlue = {{"colorSpace", "RGB"}, {"channel_1", 0}, {"channel_2", 0}, {"channel_3", 255}};

using Pixel = std::vector<int>;
const Pixel kOpaqueBlack{0, 0, 0, 255};
const Pixel kOpaqueWhite{255, 255, 255, 255};
const Pixel kOpaqueRed{255, 0, 0, 255};
const Pixel kOpaqueBlue{0, 0, 255, 255};

// Artboard 3 is 300 × 400 points from (1400, 500): its black square "c"
// lies 10 to 100 points from the left and 100 to 200 from the top.
class RasterExportRoad : public ExportRoad {
 protected:
  void SetUp() override {
    ExportRoad::SetUp();
    doc->FillColor(c, kBlack);
    thin = doc->AddRect(doc->FirstLayer(), {2000, 10, 2100, 9}, "thin");
    doc->FillColor(thin, kBlack).Tag(thin, "thin");
  }

  // Exports one item; answers the path of its file, the document checked
  // to be as it was.
  std::string ExportOne(const std::string& format, const json& extra) {
    const json before = doc->Dump();
    json payload = {{"formats", {format}}};
    payload.update(extra);
    const json reply = Export(payload);
    EXPECT_EQ(doc->Dump(), before) << payload;
    if (!reply.contains("Results") || reply["Results"].size() != 1) {
      ADD_FAILURE() << reply.dump();
      return {};
    }
    const json& result = reply["Results"][0];
    EXPECT_EQ(result["exportSuccessful"], true) << result.dump();
    return OutPath(result["fileName"].get<std::string>() + "." + format);
  }
  // The result entry of a failing item.
  json ExportFailing(const std::string& format, const json& extra) {
    const json before = doc->Dump();
    json payload = {{"formats", {format}}};
    payload.update(extra);
    const json reply = Export(payload);
    EXPECT_EQ(doc->Dump(), before) << payload;
    if (!reply.contains("Results") || reply["Results"].size() != 1) return reply;
    EXPECT_EQ(reply["Results"][0]["exportSuccessful"], false);
    return reply["Results"][0];
  }
  std::string RasterizeCall() {
    for (auto entry = host.App().Journal().rbegin(); entry != host.App().Journal().rend(); ++entry) {
      if (entry->starts_with("Rasterize ")) return *entry;
    }
    return {};
  }

  AIArtHandle thin = nullptr;
};

TEST_F(RasterExportRoad, PngCarriesItsSizeChunksAndPixels) {
  // "scale" 0.24 makes the 300 ppi of the file a raster at 72 ppi.
  const PngFile png = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"resolution", 300}, {"scale", 0.24}}));
  ASSERT_TRUE(png.read);
  EXPECT_EQ(png.width, 300u);
  EXPECT_EQ(png.height, 400u);
  EXPECT_FALSE(png.transparency);
  EXPECT_EQ(png.physX, 11811u);
  EXPECT_EQ(png.physY, 11811u);
  EXPECT_EQ(png.physUnit, PNG_RESOLUTION_METER);
  EXPECT_EQ(png.gamma, 45455);
  EXPECT_EQ(png.white[0], 31270);
  EXPECT_EQ(png.white[1], 32900);
  EXPECT_EQ(png.red[0], 64000);
  EXPECT_EQ(png.red[1], 33000);
  EXPECT_EQ(png.green[0], 30000);
  EXPECT_EQ(png.green[1], 60000);
  EXPECT_EQ(png.blue[0], 15000);
  EXPECT_EQ(png.blue[1], 6000);
  EXPECT_EQ(png.srgbIntent, 3);
  EXPECT_EQ(png.Pixel(50, 150), kOpaqueBlack);
  EXPECT_EQ(png.Pixel(9, 150), kOpaqueWhite);
  EXPECT_EQ(png.Pixel(10, 99), kOpaqueWhite);
  EXPECT_EQ(png.Pixel(10, 100), kOpaqueBlack);
  EXPECT_EQ(png.Pixel(299, 399), kOpaqueWhite);
  EXPECT_EQ(RasterizeCall(), "Rasterize type 0 resolution 72 antialiasing 2 options 0x0 spot 0 order 5");

  // Past 1664 dpi a PNG declares 72.
  const PngFile fine = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"resolution", 2000}, {"scale", 0.036}}));
  EXPECT_EQ(fine.width, 300u);
  EXPECT_EQ(fine.physX, 2835u);
  EXPECT_EQ(fine.physY, 2835u);
  // A file resolution of 0 (0.4 rounds down; the raster is made at 72) too.
  const PngFile none = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"resolution", 0.4}, {"scale", 180}}));
  EXPECT_EQ(none.width, 300u);
  EXPECT_EQ(none.physX, 2835u);
}

TEST_F(RasterExportRoad, WhatAnItemUndoesOfItselfIsFreedNotHeld) {
  // Each item rasterizes the document and undoes that again; the undone
  // raster and its helpers must not pile up in the document's history.
  const auto held = [&] {
    const hostapp::UndoHoldings holdings = Current()->History().Holdings();
    return holdings.art.size() + holdings.contents.size();
  };
  ExportOne("png", {{"artboardRange", "3"}});
  const size_t afterOne = held();
  for (int i = 0; i < 3; ++i) ExportOne("png", {{"artboardRange", "3"}});
  EXPECT_EQ(held(), afterOne);
  // The document's own undo still works: the moved square "a" goes back.
  const AIRealRect before = *hostapp::ArtBounds(doc->Model(a), nullptr);
  EXPECT_FALSE(Script("translate", {{"tagSearch", "a"}, {"deltaX", 10}}).contains("error"));
  ExportOne("png", {{"artboardRange", "3"}});
  Script("undoChanges", json::object());
  EXPECT_EQ(hostapp::ArtBounds(doc->Model(a), nullptr)->left, before.left);
}

TEST_F(RasterExportRoad, JpegIsBaselineWithItsDensityInTheJfifHeader) {
  const std::string path = ExportOne("jpg", {{"artboardRange", "3"}, {"resolution", 300}, {"scale", 0.24}});
  const JpegFile jpeg = ReadJpeg(path);
  ASSERT_TRUE(jpeg.read);
  EXPECT_EQ(jpeg.width, 300u);
  EXPECT_EQ(jpeg.height, 400u);
  EXPECT_EQ(jpeg.components, 3);
  EXPECT_FALSE(jpeg.progressive);
  EXPECT_EQ(jpeg.largestSampling, 1);
  const std::string bytes = Contents(path);
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(13, 5), std::string("\x01\x01\x2C\x01\x2C", 5));
  for (int channel : jpeg.Pixel(50, 150)) EXPECT_LE(channel, 8);
  for (int channel : jpeg.Pixel(200, 50)) EXPECT_GE(channel, 247);

  const std::string fine = Contents(ExportOne("jpg", {{"artboardRange", "3"}, {"resolution", 2000}, {"scale", 0.036}}));
  EXPECT_EQ(fine.substr(13, 5), std::string("\x01\x07\xD0\x07\xD0", 5));  // 2000 kept
  const std::string none = Contents(ExportOne("jpg", {{"artboardRange", "3"}, {"resolution", 0.4}, {"scale", 180}}));
  EXPECT_EQ(none.substr(13, 5), std::string("\x01\x00\x48\x00\x48", 5));  // 0 declares 72

  const JpegFile grey = ReadJpeg(ExportOne("jpg", {{"artboardRange", "3"}, {"colorSpace", "Grayscale"}}));
  EXPECT_EQ(grey.components, 1);
  EXPECT_EQ(RasterizeCall(), "Rasterize type 2 resolution 72 antialiasing 2 options 0x0 spot 0 order 5");
}

TEST_F(RasterExportRoad, ColourSpaceAndTransparency) {
  // PNG keeps the alpha channel, moved last; JPEG never has one.
  const PngFile png = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"transparentBackground", true}}));
  EXPECT_TRUE(png.transparency);
  EXPECT_EQ(png.Pixel(200, 50)[3], 0);
  EXPECT_EQ(png.Pixel(50, 150), kOpaqueBlack);
  EXPECT_EQ(RasterizeCall(), "Rasterize type 4 resolution 72 antialiasing 2 options 0x0 spot 0 order 5");

  const JpegFile jpeg = ReadJpeg(ExportOne("jpg", {{"artboardRange", "3"}, {"transparentBackground", true},
                                                   {"colorSpace", "CMYK"}, {"antiAlias", false}}));
  EXPECT_EQ(jpeg.components, 3);
  for (int channel : jpeg.Pixel(200, 50)) EXPECT_GE(channel, 247);
  EXPECT_EQ(RasterizeCall(), "Rasterize type 0 resolution 72 antialiasing 1 options 0x0 spot 0 order 5");

  const PngFile grey = ReadPng(
      ExportOne("png", {{"artboardRange", "3"}, {"colorSpace", "Grayscale"}, {"transparentBackground", true}}));
  EXPECT_TRUE(grey.transparency);
  EXPECT_EQ(grey.Pixel(50, 150), kOpaqueBlack);
  EXPECT_EQ(grey.Pixel(200, 50)[3], 0);
}

TEST_F(RasterExportRoad, ArtShowsUpToTheBleedAndTheBackgroundFillsThePadding) {
  // Red art reaching 20 points past the artboard's right and bottom edges.
  AIArtHandle over = doc->AddRect(doc->FirstLayer(), {1650, 150, 1720, 80}, "over");
  doc->FillColor(over, kRed);
  // Image pixel (0, 0) is the document point (1380, 520): the padding of 20.
  const PngFile png = ReadPng(
      ExportOne("png", {{"artboardRange", "3"}, {"bleed", 10}, {"padding", 20}, {"background", kBlue}}));
  ASSERT_TRUE(png.read);
  EXPECT_EQ(png.width, 340u);
  EXPECT_EQ(png.height, 440u);
  EXPECT_EQ(png.Pixel(325, 400), kOpaqueRed);   // inside the bleed
  EXPECT_EQ(png.Pixel(335, 400), kOpaqueBlue);  // past it: the right strip
  EXPECT_EQ(png.Pixel(325, 435), kOpaqueBlue);  // the bottom strip
  EXPECT_EQ(png.Pixel(5, 220), kOpaqueBlue);    // the padding ring
  EXPECT_EQ(png.Pixel(15, 220), kOpaqueBlue);   // the background behind the artboard
  EXPECT_EQ(png.Pixel(70, 170), kOpaqueBlack);  // "c"
  EXPECT_EQ(png.Pixel(0, 0), kOpaqueBlue);
  EXPECT_EQ(png.Pixel(339, 439), kOpaqueBlue);

  // No margins: the background covers the bounds, the border is cut off.
  const PngFile plain = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"background", kBlue}}));
  EXPECT_EQ(plain.width, 300u);
  EXPECT_EQ(plain.height, 400u);
  EXPECT_EQ(plain.Pixel(0, 0), kOpaqueBlue);
  EXPECT_EQ(plain.Pixel(299, 399), kOpaqueRed);  // "over" reaches past the corner
  EXPECT_EQ(plain.Pixel(299, 0), kOpaqueBlue);

  // A bleed larger than the padding: no strips, the art shows to the bleed.
  const PngFile bled =
      ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"bleed", 20}, {"padding", 0}, {"background", kBlue}}));
  EXPECT_EQ(bled.width, 340u);
  EXPECT_EQ(bled.Pixel(335, 400), kOpaqueRed);
  EXPECT_EQ(bled.Pixel(5, 220), kOpaqueWhite);  // outside the padding rectangle: paper
  EXPECT_EQ(bled.Pixel(25, 220), kOpaqueBlue);

  // Without "padFirst" the margins are divided by the scale.
  const PngFile scaled = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"padding", 10}, {"scale", 2}}));
  EXPECT_EQ(scaled.width, 620u);   // (300 + 2 × 5) × 2
  EXPECT_EQ(scaled.height, 820u);  // (400 + 2 × 5) × 2
  const PngFile first =
      ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"padding", 10}, {"scale", 2}, {"padFirst", true}}));
  EXPECT_EQ(first.width, 640u);  // (300 + 2 × 10) × 2
}

TEST_F(RasterExportRoad, AtAnyDocumentScaleOnlyTheBorderIsCutOff) {
  // At document scale 10, "resolution" 7.2 rasterizes at 72 ppi: artboard 3
  // is 300 × 400 pixels and "c" starts 10 pixels from the left, 100 down.
  doc->SetScale(10);
  const PngFile png = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"resolution", 7.2}}));
  ASSERT_TRUE(png.read);
  EXPECT_EQ(png.width, 300u);
  EXPECT_EQ(png.height, 400u);
  EXPECT_EQ(png.Pixel(9, 150), kOpaqueWhite);
  EXPECT_EQ(png.Pixel(10, 150), kOpaqueBlack);
  EXPECT_EQ(png.Pixel(50, 99), kOpaqueWhite);
  EXPECT_EQ(png.Pixel(50, 100), kOpaqueBlack);
  for (const std::string format : {"jpg", "psd", "tif"}) {
    const std::string path = ExportOne(format, {{"artboardRange", "3"}, {"resolution", 7.2}});
    EXPECT_EQ(Run("identify -format '%w x %h' '" + path + "[0]'"), "300 x 400") << format;
  }
}

TEST_F(RasterExportRoad, PixelPerfectPutsEdgesOnPixels) {
  AIArtHandle box = doc->AddRect(doc->FirstLayer(), {1420.4, 480.3, 1440.6, 460.2}, "box");
  doc->FillColor(box, kBlack);
  // At 72 ppi the square snaps to whole points: 20 to 41 across, 20 to 40 down.
  const PngFile snapped = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"pixelPerfect", true}}));
  EXPECT_EQ(snapped.Pixel(20, 30), kOpaqueBlack);
  EXPECT_EQ(snapped.Pixel(40, 30), kOpaqueBlack);
  EXPECT_EQ(snapped.Pixel(41, 30), kOpaqueWhite);
  EXPECT_EQ(snapped.Pixel(30, 19), kOpaqueWhite);
  EXPECT_EQ(snapped.Pixel(30, 20), kOpaqueBlack);
  const PngFile loose = ReadPng(ExportOne("png", {{"artboardRange", "3"}}));
  EXPECT_NE(loose.Pixel(20, 30), kOpaqueBlack);  // 60 % covered: grey
  EXPECT_NE(loose.Pixel(40, 30), kOpaqueBlack);

  // At 144 ppi to half points: 20.5 to 40.5 across (pixels 41 to 80).
  const PngFile half = ReadPng(ExportOne("png", {{"artboardRange", "3"}, {"pixelPerfect", true}, {"resolution", 144}}));
  EXPECT_EQ(half.width, 600u);
  EXPECT_EQ(half.Pixel(40, 60), kOpaqueWhite);
  EXPECT_EQ(half.Pixel(41, 60), kOpaqueBlack);
  EXPECT_EQ(half.Pixel(80, 60), kOpaqueBlack);
  EXPECT_EQ(half.Pixel(81, 60), kOpaqueWhite);
}

TEST_F(RasterExportRoad, TheLongerSideOfTheRasterMadeStaysWithinTheCap) {
  // 100 points at 72 ppi scaled 200 times would be 20000 pixels wide: the
  // resolution is lowered to 58.98, the raster made at 200 times that.
  const PngFile png = ReadPng(ExportOne("png", {{"tagSearch", "thin"}, {"scale", 200}}));
  ASSERT_TRUE(png.read);
  EXPECT_NEAR(static_cast<double>(png.width), 16383, 2);
  EXPECT_EQ(png.physX, 2323u);  // 59 dpi
  EXPECT_EQ(RasterizeCall(), "Rasterize type 0 resolution 11796 antialiasing 2 options 0x0 spot 0 order 5");
}

TEST_F(RasterExportRoad, BadInputFailsTheItemWithTheDocumentKept) {
  const std::string tooLarge = "Raster area too large: 40106 \u00D7 40007 pixels";
  struct Case {
    std::string format;
    json extra;
    std::string error;
  };
  const Case cases[] = {
      {"png", {{"tagSearch", "thin"}, {"padding", 20000}}, tooLarge},
      {"jpg", {{"tagSearch", "thin"}, {"bleed", 20000}}, tooLarge},
      {"png", {{"artboardRange", "3"}, {"resolution", 0}}, "Can't add a clipping"},
      {"jpg", {{"artboardRange", "3"}, {"resolution", -300}}, "Can't add a clipping"},
      {"png", {{"artboardRange", "3"}, {"resolution", 0.3}}, "Can't add a clipping"},
      {"png", {{"artboardRange", "3"}, {"scale", 0}}, "Can't get an export scale"},
      {"png", {{"tagSearch", "none"}}, "Can't find an art to export"},
      {"png", {{"artboardRange", "3"}, {"colorSpace", "Lab"}}, "Can't export a file of type 'png'"},
      {"jpg", {{"artboardRange", "3"}, {"colorSpace", "rgb"}}, "Can't export a file of type 'jpg'"},
      {"png", {{"artboardRange", "3"}, {"antiAlias", "yes"}}, "Can't export a file of type 'png'"},
  };
  for (const Case& c : cases) {
    host.App().ClearJournal();
    const json result = ExportFailing(c.format, c.extra);
    EXPECT_EQ(result["error"], c.error) << c.extra;
    if (c.error.starts_with("Raster area")) {
      EXPECT_EQ(RasterizeCall(), "") << "refused before rasterizing";
    }
  }
  // An unknown quality is the highest.
  EXPECT_FALSE(ExportOne("jpg", {{"artboardRange", "3"}, {"jpegQuality", "high"}}).empty());
}

}  // namespace
}  // namespace export_test
