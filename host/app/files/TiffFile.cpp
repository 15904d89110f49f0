/*
 * Writes one raster as a single-image TIFF through libtiff, answering a reason on failure.
 * WriteTiffFile checks the pixel buffer against the dimensions, sets the tags, sends each row
 * through a buffer that reorders its channels, and writes the directory. The bytes go to the
 * StagedFile's path, and the TIFF handle has to be closed before that file is committed.
 */
#include "files/TiffFile.h"

#include <tiffio.h>

#include <memory>
#include <vector>

#include "files/PsdFile.h"
#include "files/WholeFile.h"
#include "model/RasterPixels.h"

namespace hostapp {
namespace {

constexpr uint16_t kResolutionResource = 1005;

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

uint16_t PhotometricOf(int32_t colorSpace) {
  // The alpha flag is masked off, so a layout gets the same photometric with or without alpha; the
  // alpha channel is declared separately as an extra sample.
  switch (colorSpace & ~kRasterAlphaFlag) {
    case kRasterGray:
      return PHOTOMETRIC_MINISBLACK;
    case kRasterCMYK:
      return PHOTOMETRIC_SEPARATED;
    default:
      return PHOTOMETRIC_RGB;
  }
}

}  // namespace

bool WriteTiffFile(const RasterImage& image, const TiffWriteOptions& options, const std::string& path,
                   std::string& reason) {
  const int channels = RasterChannels(image.colorSpace);
  const size_t rowBytes = static_cast<size_t>(image.width) * static_cast<size_t>(channels);
  // The size comparison comes last because a negative dimension would wrap to a huge size_t. A 10
  // by 5 image of 4 channels has 40 bytes a row and needs exactly 200.
  if (channels == 0 || image.width <= 0 || image.height <= 0 || image.pixels == nullptr ||
      image.pixels->size() != rowBytes * static_cast<size_t>(image.height)) {
    reason = "the raster has no pixels of a known layout";
    return false;
  }
  // libtiff would print; the writer answers a reason instead.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  // libtiff writes beside the target; the file replaces it only when whole.
  StagedFile staged(path);
  // Declared after staged, so on an early return the TIFF closes before the staged file is
  // unlinked.
  std::unique_ptr<TIFF, TiffCloser> tiff(
      staged.Ready() ? TIFFOpen(staged.Path().c_str(), options.bigEndian ? "wb" : "wl") : nullptr);
  if (!tiff) {
    reason = "can't create " + path;
    return false;
  }
  TIFF* t = tiff.get();
  const bool alpha = RasterHasAlpha(image.colorSpace);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, channels);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PhotometricOf(image.colorSpace));
  if (PhotometricOf(image.colorSpace) == PHOTOMETRIC_SEPARATED) TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
  if (alpha) {
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  TIFFSetField(t, TIFFTAG_COMPRESSION, options.lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
  TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(image.pixelsPerInch));
  TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(image.pixelsPerInch));
  TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  // The default strip size is computed from the scanline size, so width, sample count and bit
  // depth have to be set before this.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  if (!image.xmpPacket.empty()) {
    TIFFSetField(t, TIFFTAG_XMLPACKET, static_cast<uint32_t>(image.xmpPacket.size()), image.xmpPacket.data());
  }
  const std::string resources = PsdImageResource(kResolutionResource, PsdResolutionInfo(image.pixelsPerInch));
  TIFFSetField(t, TIFFTAG_PHOTOSHOP, static_cast<uint32_t>(resources.size()), resources.data());

  // The host keeps alpha first; TIFF puts extra samples after the colour.
  std::vector<uint8_t> row(rowBytes);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* source = image.pixels->data() + rowBytes * static_cast<size_t>(y);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* pixel = source + static_cast<size_t>(x) * channels;
      uint8_t* target = row.data() + static_cast<size_t>(x) * channels;
      // With alpha, the four channels A R G B are read in the order 1, 2, 3, 0 and leave as R G B
      // A; grey with alpha reads 1, 0.
      for (int c = 0; c < channels; ++c) target[c] = pixel[alpha ? (c + 1) % channels : c];
    }
    if (TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) < 0) {
      reason = "can't write " + path;
      return false;
    }
  }
  const bool written = TIFFWriteDirectory(t) != 0 && TIFFFlush(t) != 0;
  // TIFFClose returns nothing, so failures are taken from the directory write and the flush above.
  tiff.reset();
  if (!written || !staged.Commit()) {
    reason = "can't write " + path;
    return false;
  }
  return true;
}

}  // namespace hostapp
