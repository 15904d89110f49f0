// TIFF through libtiff, read from memory: 8-bit grey, RGB and CMYK, each
// with or without one alpha channel, interleaved; other layouts are
// refused.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"

namespace hostapp::import {
namespace {

// The read position that libtiff moves through the callbacks below. The bytes are borrowed and
// must outlive the open TIFF.
struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  toff_t at = 0;
};

tsize_t Read(thandle_t h, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryFile*>(h);
  // Seek may leave the position past the end; testing for that first keeps the unsigned
  // subtraction from wrapping to a huge count.
  const toff_t left = file->at < file->bytes->size() ? file->bytes->size() - file->at : 0;
  const toff_t n = std::min<toff_t>(left, static_cast<toff_t>(size));
  if (n == 0) return 0;  // at or past the end: nothing to point at
  std::memcpy(data, file->bytes->data() + file->at, n);
  file->at += n;
  return static_cast<tsize_t>(n);
}
// The file is opened for reading only, so there is nothing to write to.
tsize_t Write(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t Seek(thandle_t h, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(h);
  const toff_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? file->bytes->size() : 0;
  // toff_t is unsigned, so a step backwards arrives as a wrapped value and the sum wraps back:
  // from 10, an offset of -4 gives 6.
  file->at = base + offset;
  return file->at;
}
// Nothing to release, as the vector belongs to the caller of DecodeTiff.
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes->size(); }
int Map(thandle_t, tdata_t*, toff_t*) { return 0; }
void Unmap(thandle_t, tdata_t, toff_t) {}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

}  // namespace

// Gives a whole image or nothing: a layout that is not supported and a row that can't be read both
// end in an empty optional.
std::optional<DecodedImage> DecodeTiff(const std::vector<uint8_t>& bytes) {
  // These handlers are set for the whole process. With none installed libtiff prints nothing, and
  // failures show only in return values.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  // Declared before the TIFF handle so that it is destroyed after it; libtiff holds its address
  // until TIFFClose is done.
  MemoryFile file{&bytes};
  // The "m" in the mode turns memory mapping off, so libtiff fetches its data through Read and
  // Seek.
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpen("placed", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap));
  if (!tiff) return std::nullopt;
  uint32_t width = 0, height = 0;
  uint16_t bits = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, extraCount = 0;
  uint16_t* extra = nullptr;
  // These three tags are required here, while the ones below fall back to libtiff's defaults when
  // the file leaves them out.
  if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
      TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1 ||
      TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) != 1) {
    return std::nullopt;
  }
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  // The size is checked before the pixel buffer is allocated from it.
  if (!ImageSizeAllowed(width, height) || bits != 8 || planar != PLANARCONFIG_CONTIG) return std::nullopt;

  DecodedImage image;
  int colour = 0;
  switch (photometric) {
    case PHOTOMETRIC_MINISBLACK: image.space = PixelSpace::Gray, colour = 1; break;
    case PHOTOMETRIC_RGB: image.space = PixelSpace::Rgb, colour = 3; break;
    case PHOTOMETRIC_SEPARATED: image.space = PixelSpace::Cmyk, colour = 4; break;
    default: return std::nullopt;
  }
  // One sample beyond the colours counts as alpha only if the file declares it as an extra sample:
  // RGB with four samples and no such tag is refused.
  if (samples == colour + 1 && extraCount == 1) {
    image.alpha = true;
  } else if (samples != colour) {
    return std::nullopt;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  const size_t row = static_cast<size_t>(width) * samples;
  // TIFFReadScanline fills a scanline by libtiff's own reckoning, so this must agree with the row
  // size used for the buffer. CMYK with alpha at 100 pixels wide needs 500 bytes.
  if (static_cast<size_t>(TIFFScanlineSize(tiff.get())) != row) return std::nullopt;
  auto pixels = std::make_shared<std::vector<uint8_t>>(row * height);
  for (uint32_t y = 0; y < height; ++y) {
    // One failed row refuses the image. Tiled files end here too, since libtiff does not read them
    // by scanline.
    if (TIFFReadScanline(tiff.get(), pixels->data() + row * y, y, 0) < 0) return std::nullopt;
  }
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
  // Converts to pixels per inch: 118.11 per centimetre times 2.54 is about 300. Without an
  // absolute unit the factor is 0 and the image keeps its default resolution.
  const double scale = unit == RESUNIT_INCH ? 1.0 : unit == RESUNIT_CENTIMETER ? 2.54 : 0.0;
  if (scale > 0 && TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &xres) == 1 &&
      TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &yres) == 1) {
    image.ppiX = SaneResolution(xres * scale);
    image.ppiY = SaneResolution(yres * scale);
  }
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace hostapp::import
