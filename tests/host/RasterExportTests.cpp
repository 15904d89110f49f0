// The Raster Export suite: the files it writes, read back with libtiff and
// a small PSD reader, and the option dictionaries it records.
#include <tiffio.h>

#include <filesystem>
#include <memory>

#include "HostTest.h"
#include "PsdReader.h"
#include "model/RasterPixels.h"
#include "suites/RasterExportSuite.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::FindPsdResource;
using testing_support::PsdFileContents;

// Lets a unique_ptr own the libtiff handle, so a failed ASSERT that leaves the test early still
// closes the file. unique_ptr doesn't call its deleter on null, so a failed TIFFOpen closes
// nothing.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// A test builds a raster with Raster(), exports it to a Path() in the scratch folder, then reads
// the file back with code other than the exporter's. Members initialize in declaration order, so
// doc has to stay above layer.
class RasterExportTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();
  const AIRasterExportSuite* exporter =
      Acquire<AIRasterExportSuite>(kAIRasterExportSuite, kAIRasterExportSuiteVersion);
  // The process id keeps test processes that run side by side out of one another's folder. Tests
  // within one process reuse the name, which works because TearDown removes the folder and SetUp
  // makes it again.
  fs::path folder = fs::temp_directory_path() / ("raster-export-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // The name may lead through subfolders; none are created here, which is how the refusal test
  // gets a path that can't be written.
  AIFilePathRef Path(const std::string& name) {
    return app.FilePaths().Add(std::make_unique<hostapp::HostFilePath>(
        hostapp::HostFilePath{(folder / name).string(), "/"}));
  }

  // A 3 × 2 raster at 300 pixels per inch: each pixel 0.24 points.
  AIArtHandle Raster(int32_t colorSpace) {
    // Bounds are left, top, right, bottom with y upwards: 0.72 points over 3 pixels and 0.48 over
    // 2 both give 0.24, and 72 / 0.24 = 300.
    AIArtHandle r = doc.AddRaster(layer, {10, 100, 10.72, 99.52}, 3, 2);
    const int channels = hostapp::RasterChannels(colorSpace);
    std::vector<uint8_t> bytes(6 * static_cast<size_t>(channels));
    // Neighbouring samples differ, so a swapped channel or pixel shows up. The cast wraps: with
    // five channels byte 26 is 261, stored as 5, and the 30 bytes still all differ.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(10 * i + 1);
    doc.SetRasterPixels(r, colorSpace, bytes);
    return r;
  }

  // The caller owns the new dictionary and releases it once Export has returned.
  AIDictionaryRef Options() {
    AIDictionaryRef d = nullptr;
    EXPECT_EQ(dictionaries->CreateDictionary(&d), kNoErr);
    return d;
  }
};

TEST_F(RasterExportTest, PsdHoldsThePacketThenResolutionInfoAndPlanarChannelsWithAlphaLast) {
  doc.Doc().xmpPacket = "<x:xmpmeta>odd</x:xmpmeta>";  // odd length: the block pads
  AIArtHandle r = Raster(hostapp::kRasterAlphaRGB);
  AIDictionaryRef options = Options();
  dictionaries->SetIntegerEntry(options, dictionaries->Key("PSDColorModel"), 1);
  // Differs from the raster's own 300, so the resolution found in the file tells which of the two
  // was used.
  dictionaries->SetRealEntry(options, dictionaries->Key("PSDResolution"), 150);
  // The file is still expected to have a layer section, because this raster has alpha; the option
  // itself is checked in the log at the end.
  dictionaries->SetBooleanEntry(options, dictionaries->Key("PSDWriteLayers"), false);
  ASSERT_EQ(exporter->Export(r, Path("a.psd"), kRasterExportPSD, options), kNoErr);
  // Released before the log is read, so the option checks below also show that the log keeps the
  // entries without the caller's reference.
  dictionaries->Release(options);

  PsdFileContents psd;
  std::string reason;
  ASSERT_TRUE(testing_support::ReadPsdFile((folder / "a.psd").string(), psd, reason)) << reason;
  EXPECT_EQ(psd.version, 1);
  EXPECT_EQ(psd.channels, 4);
  EXPECT_EQ(psd.width, 3u);
  EXPECT_EQ(psd.height, 2u);
  EXPECT_EQ(psd.depth, 8);
  // Mode 3 in a PSD header is RGB; alpha adds to the channel count but doesn't change the mode.
  EXPECT_EQ(psd.mode, 3);
  EXPECT_EQ(psd.colorModeDataLength, 0u);
  EXPECT_GT(psd.layerSectionLength, 0u);  // the layer holding the transparency
  ASSERT_EQ(psd.resources.size(), 2u);
  EXPECT_EQ(psd.resources[0].id, 1060);
  EXPECT_EQ(psd.resources[0].data, doc.Doc().xmpPacket);
  // The bytes compared next contain zeros, so the string is built with its length of 16; without
  // it the constructor would stop at the first zero. 150 is 0x0096, the whole part of the 16.16
  // number.
  EXPECT_EQ(psd.resources[1].id, 1005);
  // 150 in 16.16, pixels per inch, inches; twice.
  EXPECT_EQ(psd.resources[1].data, std::string("\x00\x96\x00\x00\x00\x01\x00\x01\x00\x96\x00\x00\x00\x01\x00\x01", 16));
  // Host pixels are alpha, red, green, blue: 1 11 21 31, 41 51 61 71, …
  ASSERT_EQ(psd.planes.size(), 4u);
  // Planes are indexed by channel, then pixel. Red is host byte 1, so 10 × 1 + 1 = 11; the second
  // pixel starts at byte 4, its blue is byte 7, hence 71 below.
  EXPECT_EQ(static_cast<uint8_t>(psd.planes[0][0]), 11);  // red
  EXPECT_EQ(static_cast<uint8_t>(psd.planes[2][1]), 71);  // blue of the second pixel
  EXPECT_EQ(static_cast<uint8_t>(psd.planes[3][0]), 1);   // alpha

  ASSERT_EQ(app.RasterExportLog().Calls().size(), 1u);
  const hostapp::RasterExportCall& call = app.RasterExportLog().Calls()[0];
  EXPECT_EQ(call.format, kRasterExportPSD);
  EXPECT_EQ(call.path, (folder / "a.psd").string());
  ASSERT_TRUE(call.options);
  // std::get throws if the entry holds another type and at() throws if the key is missing, so
  // these lines check the recorded type as well as the value.
  EXPECT_EQ(std::get<int32_t>(call.options->entries.at("PSDColorModel")), 1);
  EXPECT_EQ(std::get<double>(call.options->entries.at("PSDResolution")), 150);
  EXPECT_EQ(std::get<bool>(call.options->entries.at("PSDWriteLayers")), false);
}

TEST_F(RasterExportTest, PsdModesAndCmykStoredAsPhotoshopKeepsIt) {
  // The expected header values count alpha as a channel. With alpha, the first plane begins with
  // host byte 1 (value 11) instead of byte 0, because alpha moves to the end.
  struct Case {
    int32_t colorSpace;
    uint16_t mode, channels;
    uint8_t firstByte;  // of the first plane
  };
  const Case cases[] = {
      {hostapp::kRasterGray, 1, 1, 1},
      {hostapp::kRasterAlphaGray, 1, 2, 11},
      {hostapp::kRasterRGB, 3, 3, 1},
      {hostapp::kRasterCMYK, 4, 4, 254},        // ink 1 is 254 in the file
      {hostapp::kRasterAlphaCMYK, 4, 5, 244},  // ink 11 after alpha 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorSpace);
    const std::string name = "m" + std::to_string(c.colorSpace) + ".psd";
    // Null options are accepted, and the resolution then comes from the raster itself.
    ASSERT_EQ(exporter->Export(Raster(c.colorSpace), Path(name), kRasterExportPSD, nullptr), kNoErr);
    PsdFileContents psd;
    std::string reason;
    ASSERT_TRUE(testing_support::ReadPsdFile((folder / name).string(), psd, reason)) << reason;
    EXPECT_EQ(psd.mode, c.mode);
    EXPECT_EQ(psd.channels, c.channels);
    // Checked both ways: a raster with alpha has a layer section, and one without has none.
    EXPECT_EQ(psd.layerSectionLength > 0, hostapp::RasterHasAlpha(c.colorSpace));
    ASSERT_EQ(psd.planes.size(), c.channels);
    EXPECT_EQ(static_cast<uint8_t>(psd.planes[0][0]), c.firstByte);
    if (c.colorSpace == hostapp::kRasterAlphaCMYK) {
      // The inversion applies to inks alone: alpha 1 stays 1 and doesn't become 254.
      EXPECT_EQ(static_cast<uint8_t>(psd.planes[4][0]), 1);  // alpha kept
    }
    // Without "PSDResolution" the raster's own 300 ppi.
    const testing_support::PsdResource* info = FindPsdResource(psd, 1005);
    // An ASSERT, because info is dereferenced on the next line.
    ASSERT_NE(info, nullptr);
    // 300 is 0x012C, the whole part of a 16.16 number; the first four bytes are the horizontal
    // resolution.
    EXPECT_EQ(info->data.substr(0, 4), std::string("\x01\x2C\x00\x00", 4));
  }
}

TEST_F(RasterExportTest, TiffInBothByteOrdersWithAlphaLzwResolutionAndMetadataTags) {
  struct Case {
    int32_t colorSpace;
    bool lzw, bigEndian;
    uint16_t photometric, samples;
    // TIFF inks are stored as they are, unlike in the PSD: the first CMYK sample is 1 here and 254
    // there.
    int firstSample;
  };
  // The rows cover the four pairings of compression and byte order as well as the six colour
  // spaces.
  const Case cases[] = {
      {hostapp::kRasterRGB, true, false, PHOTOMETRIC_RGB, 3, 1},
      {hostapp::kRasterAlphaRGB, false, true, PHOTOMETRIC_RGB, 4, 11},
      {hostapp::kRasterCMYK, true, true, PHOTOMETRIC_SEPARATED, 4, 1},
      {hostapp::kRasterAlphaCMYK, true, false, PHOTOMETRIC_SEPARATED, 5, 11},
      {hostapp::kRasterGray, false, false, PHOTOMETRIC_MINISBLACK, 1, 1},
      {hostapp::kRasterAlphaGray, true, true, PHOTOMETRIC_MINISBLACK, 2, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorSpace);
    // Byte order is a setting on the log object and not a dictionary entry, so it has to be set
    // before Export runs.
    app.RasterExportLog().bigEndianTiff = c.bigEndian;
    AIDictionaryRef options = Options();
    dictionaries->SetBooleanEntry(options, dictionaries->Key("TIFFLZWCompression"), c.lzw);
    const std::string name = "t" + std::to_string(c.colorSpace) + ".tif";
    const std::string file = (folder / name).string();
    ASSERT_EQ(exporter->Export(Raster(c.colorSpace), Path(name), kRasterExportTIFF, options), kNoErr);
    dictionaries->Release(options);

    // A TIFF opens with "II" for little-endian and "MM" for big-endian. libtiff reads both alike,
    // so the raw bytes have to be checked.
    EXPECT_EQ(testing_support::ReadFileBytes(file).substr(0, 2), c.bigEndian ? "MM" : "II");
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(file.c_str(), "r"));
    ASSERT_TRUE(tiff);
    TIFF* t = tiff.get();
    // TIFFGetField takes untyped arguments, so each variable must have the width libtiff writes
    // for its tag. The zeros make a missing tag fail the checks below.
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, bits = 0, photometric = 0, compression = 0, unit = 0;
    float xres = 0, yres = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(samples, c.samples);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(photometric, c.photometric);
    EXPECT_EQ(compression, c.lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
    // A tolerance, since 10.72 − 10 isn't exactly 0.72 in floating point and TIFF stores the
    // resolution as a fraction.
    EXPECT_NEAR(xres, 300, 1e-3);
    EXPECT_NEAR(yres, 300, 1e-3);
    EXPECT_EQ(unit, RESUNIT_INCH);
    uint16_t extraCount = 0;
    // libtiff points this at its own memory: it isn't freed here and is good while the file is
    // open. It stays null without the tag, hence the count check before extra[0].
    uint16_t* extra = nullptr;
    TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    EXPECT_EQ(extraCount, hostapp::RasterHasAlpha(c.colorSpace) ? 1 : 0);
    if (extraCount == 1) {
      EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
    }
    uint32_t length = 0;
    void* data = nullptr;
    ASSERT_EQ(TIFFGetField(t, TIFFTAG_XMLPACKET, &length, &data), 1);
    // The data has a length and no promised terminator, so the string is built from both.
    EXPECT_EQ(std::string(static_cast<const char*>(data), length), doc.Doc().xmpPacket);
    ASSERT_EQ(TIFFGetField(t, TIFFTAG_PHOTOSHOP, &length, &data), 1);
    // "8BIM" is the signature that starts a Photoshop image resource block.
    EXPECT_EQ(std::string(static_cast<const char*>(data), 4), "8BIM");
    // Reading a scanline undoes LZW, so the same sample checks serve compressed and plain files.
    // row[c.samples - 1] is the first pixel's last sample when samples are interleaved.
    std::vector<uint8_t> row(TIFFScanlineSize(t));
    ASSERT_EQ(TIFFReadScanline(t, row.data(), 0, 0), 1);
    EXPECT_EQ(row[0], c.firstSample);
    if (hostapp::RasterHasAlpha(c.colorSpace)) {
      EXPECT_EQ(row[c.samples - 1], 1);  // alpha last
    }
    EXPECT_EQ(TIFFNumberOfDirectories(t), 1);
  }
}

TEST_F(RasterExportTest, RefusalsAreRecordedAndWriteNothing) {
  AIArtHandle path = doc.AddRect(layer, {0, 10, 10, 0});
  AIArtHandle r = Raster(hostapp::kRasterRGB);
  AIArtHandle deep = Raster(hostapp::kRasterRGB);
  // Changes the recorded depth in the model and leaves the 8-bit pixels alone, so the refusal has
  // to come from the depth check.
  doc.Model(deep).As<hostapp::RasterData>()->bitsPerPixel = 48;
  AIDictionaryRef stale = Options();
  // The handle is kept after its release on purpose, to be passed as stale options below.
  dictionaries->Release(stale);

  EXPECT_EQ(exporter->Export(path, Path("p.psd"), kRasterExportPSD, nullptr), kBadParameterErr);
  EXPECT_EQ(exporter->Export(deep, Path("d.psd"), kRasterExportPSD, nullptr), kBadParameterErr);
  EXPECT_EQ(exporter->Export(r, Path("f.png"), 3, nullptr), kBadParameterErr);
  EXPECT_EQ(exporter->Export(r, Path("s.tif"), kRasterExportTIFF, stale), kBadParameterErr);
  // The arguments are valid here and the writing fails, so the error differs from the
  // bad-parameter cases above.
  EXPECT_EQ(exporter->Export(r, Path("no/such/folder.tif"), kRasterExportTIFF, nullptr), kCantHappenErr);
  EXPECT_EQ(exporter->Export(r, Path("no/such/folder.psd"), kRasterExportPSD, nullptr), kCantHappenErr);
  // Covers both partial files and the "no" subfolder, which the exporter mustn't create.
  EXPECT_TRUE(fs::is_empty(folder));
  const auto& calls = app.RasterExportLog().Calls();
  // Refused calls are logged too, in call order: index 2 is the unknown format and index 4 the
  // TIFF in the missing folder.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[2].format, 3);
  EXPECT_EQ(calls[4].result, kCantHappenErr);
}

}  // namespace
}  // namespace host_tests
