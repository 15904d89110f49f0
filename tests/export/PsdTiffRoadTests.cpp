// PSD and TIFF items of "exportFile" through the script road: the option
// dictionaries the host was handed, the files read back (libtiff and a
// small PSD reader) after the plug-in patched them, and the document as it
// was after every item.
#include <tiffio.h>

#include <memory>

#include "ExportRoad.h"
#include "PsdReader.h"
#include "files/RasterExports.h"

namespace export_test {
namespace {

// Lets unique_ptr close the file on each way out, a failed ASSERT included, which returns from the
// test at once. unique_ptr doesn't call it for null, so a failed TIFFOpen never reaches TIFFClose.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

using Entries = std::map<std::string, hostapp::DictionaryValue>;

class PsdTiffRoad : public ExportRoad {
 protected:
  // One item of the third artboard (300 × 400 points) in one format.
  json ExportThird(const std::string& format, const json& extra) {
    // One format and one artboard make one result, which is why the tests read Results[0]. The
    // keys of `extra` are merged afterwards and replace these two where they share a name.
    json payload = {{"formats", {format}}, {"artboardRange", "3"}};
    payload.update(extra);
    return Export(payload);
  }
  // Needs at least one logged call for back(); the tests ask only after asserting that the export
  // succeeded.
  const hostapp::RasterExportCall& LastCall() { return host.App().RasterExportLog().Calls().back(); }
};

TEST_F(PsdTiffRoad, TiffItemsHandTheirOptionsOverAndArePatchedInBothByteOrders) {
  struct Case {
    const char* what;
    json options;
    bool bigEndian;
    Entries entries;
    uint16_t samples, photometric, compression;
    float resolution;
    uint32_t width, height;  // the artboard's edges snapped to the pixel grid
  };
  // RGB with alpha and CMYK without it both have 4 samples, so the photometric tag is what tells
  // them apart. Options left out show their defaults: LZW on, antialiasing 2. At 300 ppi the
  // artboard's left and right edges, 1400 and 1700 points, fall at 5833.33 and 7083.33 pixels and
  // snap to 5833 and 7083, a width of 1250.
  const Case cases[] = {
      {"grey without lzw, not antialiased",
       {{"colorSpace", "Grayscale"}, {"lzwCompression", false}, {"antiAlias", false}},
       true,
       {{"TIFFColorModel", int32_t{0}}, {"TIFFLZWCompression", false}, {"TIFFAntiAlias", int32_t{1}}},
       1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 72, 300, 400},
      {"RGB with alpha at 300 ppi",
       {{"colorSpace", "RGB"}, {"transparentBackground", true}, {"resolution", 300}},
       false,
       {{"TIFFColorModel", int32_t{1}}, {"TIFFLZWCompression", true}, {"TIFFAntiAlias", int32_t{2}}},
       4, PHOTOMETRIC_RGB, COMPRESSION_LZW, 300, 1250, 1666},
      {"CMYK big-endian",
       {{"colorSpace", "CMYK"}},
       true,
       {{"TIFFColorModel", int32_t{2}}, {"TIFFLZWCompression", true}, {"TIFFAntiAlias", int32_t{2}}},
       4, PHOTOMETRIC_SEPARATED, COMPRESSION_LZW, 72, 300, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the export, since it picks the byte order the host writes and the patch has to
    // follow.
    host.App().RasterExportLog().bigEndianTiff = c.bigEndian;
    const json before = doc->Dump();
    const json reply = ExportThird("tif", c.options);
    ASSERT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
    // The export works on the document itself and has to undo that, so the whole dump is compared.
    EXPECT_EQ(doc->Dump(), before);

    const hostapp::RasterExportCall& call = LastCall();
    EXPECT_EQ(call.format, 2);
    ASSERT_TRUE(call.options);
    // The whole map is compared, so a missing or an extra key fails as well as a wrong value.
    EXPECT_EQ(call.options->entries, c.entries);

    const std::string file = OutPath("name.tif");
    // The patch must keep the order the host wrote: the mark is MM for big-endian, II for
    // little-endian.
    EXPECT_EQ(Contents(file).substr(0, 2), c.bigEndian ? "MM" : "II");
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(file.c_str(), "r"));
    ASSERT_TRUE(tiff);
    TIFF* t = tiff.get();
    // TIFFGetField takes untyped arguments and writes through the pointers, so each variable needs
    // the type libtiff uses for its tag: 32 bits for the sizes, 16 for counts and codes, float for
    // resolutions. Where libtiff has no value the zero stays, which matches none of the expected
    // values.
    uint32_t width = 0, height = 0, length = 0;
    uint16_t samples = 0, photometric = 0, compression = 0, unit = 0;
    float xres = 0, yres = 0;
    void* data = nullptr;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(samples, c.samples);
    EXPECT_EQ(photometric, c.photometric);
    EXPECT_EQ(compression, c.compression);
    EXPECT_EQ(xres, c.resolution);
    EXPECT_EQ(yres, c.resolution);
    EXPECT_EQ(unit, RESUNIT_INCH);
    // The host wrote the packet and a Photoshop block; both are gone.
    EXPECT_EQ(TIFFGetField(t, TIFFTAG_XMLPACKET, &length, &data), 0);
    // The tag takes a count and a pointer, so both are passed though only the return value
    // matters: 0 means the tag isn't set.
    EXPECT_EQ(TIFFGetField(t, TIFFTAG_PHOTOSHOP, &length, &data), 0);
  }
}

TEST_F(PsdTiffRoad, PsdItemsAreMadeAtTheScaledResolutionAndDeclareTheItemsOwn) {
  const json before = doc->Dump();
  // The host is asked for 150 × 2 = 300 ppi while the finished file declares 150, so a mix-up of
  // the two shows.
  const json reply = ExportThird("psd", {{"resolution", 150}, {"scale", 2}, {"antiAlias", false}});
  ASSERT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
  EXPECT_EQ(doc->Dump(), before);

  const hostapp::RasterExportCall& call = LastCall();
  EXPECT_EQ(call.format, 1);
  ASSERT_TRUE(call.options);
  const Entries expected = {{"PSDColorModel", int32_t{1}},  {"PSDResolution", 300.0},
                            {"PSDWriteLayers", false},      {"PSDAntiAlias", int32_t{0}},
                            {"PSDMaxEditability", false},   {"PSDPreserveSpotColors", false}};
  EXPECT_EQ(call.options->entries, expected);

  testing_support::PsdFileContents psd;
  std::string reason;
  ASSERT_TRUE(testing_support::ReadPsdFile(OutPath("name.psd"), psd, reason)) << reason;
  EXPECT_EQ(psd.version, 1);
  EXPECT_EQ(psd.depth, 8);
  EXPECT_EQ(psd.mode, 3);
  EXPECT_EQ(psd.channels, 3);
  // Made at 300 ppi: the scale makes the image larger in pixels (top 500
  // and bottom 100 snap to pixel rows 2083 and 417).
  EXPECT_EQ(psd.width, 1250u);
  EXPECT_EQ(psd.height, 1666u);
  // Asserted, because the next lines index both resources.
  ASSERT_EQ(psd.resources.size(), 2u);
  EXPECT_EQ(psd.resources[0].id, 1060);
  EXPECT_EQ(psd.resources[1].id, 1005);
  // Patched to the item's 150 ppi, units kept.
  EXPECT_EQ(psd.resources[1].data,
            std::string("\x00\x96\x00\x00\x00\x01\x00\x01\x00\x96\x00\x00\x00\x01\x00\x01", 16));
}

TEST_F(PsdTiffRoad, PsdWithATransparentBackgroundCarriesAlphaAsAnExtraChannel) {
  const json reply = ExportThird("psd", {{"colorSpace", "CMYK"}, {"transparentBackground", true}, {"resolution", 300}});
  ASSERT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
  EXPECT_EQ(LastCall().colorSpace, 18);
  testing_support::PsdFileContents psd;
  std::string reason;
  ASSERT_TRUE(testing_support::ReadPsdFile(OutPath("name.psd"), psd, reason)) << reason;
  EXPECT_EQ(psd.mode, 4);
  // Four inks and the alpha; the mode stays CMYK.
  EXPECT_EQ(psd.channels, 5);
  const testing_support::PsdResource* info = testing_support::FindPsdResource(psd, 1005);
  ASSERT_NE(info, nullptr);
  // The resolutions are big-endian 16.16 numbers: 0x012C is 300, the fraction 0. The horizontal
  // one starts at byte 0, the vertical one at byte 8, after two 2-byte units. The explicit length
  // 4 is needed because a string built from the literal alone would end at its first zero byte.
  EXPECT_EQ(info->data.substr(0, 4), std::string("\x01\x2C\x00\x00", 4));
  EXPECT_EQ(info->data.substr(8, 4), std::string("\x01\x2C\x00\x00", 4));
}

TEST_F(PsdTiffRoad, ATransparentPsdShowsItsEmptyCornerAsTransparentInImageMagick) {
  // "c" covers 10 to 100 pixels across and 100 to 200 down; (200, 50) is empty.
  for (const char* space : {"RGB", "CMYK", "Grayscale"}) {
    SCOPED_TRACE(space);
    const json reply = ExportThird("psd", {{"colorSpace", space}, {"transparentBackground", true}});
    ASSERT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
    const std::string path = OutPath("name.psd");
    // The composite, then the one layer holding the image.
    EXPECT_EQ(Run("identify -format '%w x %h %A\n' '" + path + "'"), "300 x 400 True\n300 x 400 True\n");
    for (const char* image : {"[0]", "[1]"}) {
      // At the default 72 ppi a pixel is a point, so (50, 150) lies within "c" and must be opaque.
      EXPECT_EQ(Run("convert '" + path + image + "' -format '%[fx:p{200,50}.a] %[fx:p{50,150}.a]' info:"), "0 1")
          << image;
    }
  }
  // Without transparency the file stays flat: one image, no alpha.
  ASSERT_EQ(ExportThird("psd", json::object())["Results"][0]["exportSuccessful"], true);
  // The format ends in a newline, so identify prints a line for each image and the exact match
  // also proves there is just one.
  EXPECT_EQ(Run("identify -format '%w x %h %A\n' '" + OutPath("name.psd") + "'"), "300 x 400 False\n");
}

TEST_F(PsdTiffRoad, AFileResolutionOfZeroDeclares72AsPngAndJpegDo) {
  // 0.4 rounds to a file resolution of 0; the raster is made at 72.
  for (const std::string format : {"psd", "tif"}) {
    SCOPED_TRACE(format);
    // 0.4 × 180 = 72 gives the raster its 300 × 400 pixels, while the file resolution is worked
    // out without the scale.
    const json reply = ExportThird(format, {{"resolution", 0.4}, {"scale", 180}});
    ASSERT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
    const std::string path = OutPath("name." + format);
    EXPECT_EQ(Run("identify -format '%w x %h at %x x %y %U' '" + path + "[0]'"),
              "300 x 400 at 72 x 72 PixelsPerInch");
  }
}

TEST_F(PsdTiffRoad, BadOptionsFailTheItemBeforeTheHostIsAsked) {
  // Colour space names are matched with their case, and a flag must be a JSON boolean, not a word.
  for (const json& options : {json{{"colorSpace", "rgb"}}, json{{"lzwCompression", "yes"}}}) {
    SCOPED_TRACE(options.dump());
    const json before = doc->Dump();
    const json reply = ExportThird("tif", options);
    ASSERT_EQ(reply["Results"].size(), 1u) << reply.dump();
    EXPECT_EQ(reply["Results"][0]["exportSuccessful"], false);
    EXPECT_EQ(reply["Results"][0]["error"], "Can't export a file of type 'tif'");
    EXPECT_TRUE(host.App().RasterExportLog().Calls().empty());
    EXPECT_EQ(doc->Dump(), before);
  }
}

}  // namespace
}  // namespace export_test
