/*
 * Writes the pixels of a raster art object to a PSD or TIFF file and records the call. Export
 * resolves the options and starts the record, Write checks the arguments and runs the file writer,
 * and Export then stores the result. Refused calls are recorded too, with whatever fields had been
 * filled in by then; only an injected fault returns before the record is made.
 */
#include "suites/RasterExportSuite.h"

#include <cmath>
#include <string>

#include "files/PsdFile.h"
#include "files/TiffFile.h"
#include "model/ArtBounds.h"
#include "model/Document.h"
#include "model/RasterPixels.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Null stands for no options, a missing key and a value of another type alike, so in all three
// cases the caller falls back to its default.
template <typename Value>
const Value* Entry(const Dictionary* options, const char* key) {
  if (options == nullptr) return nullptr;
  auto it = options->entries.find(key);
  return it == options->entries.end() ? nullptr : std::get_if<Value>(&it->second);
}

// Pixels per inch of the raster as it lies in the document; 72 for a
// raster without an extent.
double PixelsPerInch(const Art& art, const RasterData& raster) {
  const std::optional<AIRealRect> bounds = ArtBounds(art, nullptr);
  if (!bounds) return 72;
  const double width = std::fabs(bounds->right - bounds->left);
  // Written as a negated comparison so that a NaN width is caught as well as zero.
  if (!(width > 0) || raster.pixelWidth <= 0) return 72;
  // Document units are 72 to the inch: 600 pixels across a width of 144 give 600 * 72 / 144 = 300.
  return raster.pixelWidth * 72.0 / width;
}

AIErr Write(AIArtHandle handle, AIFilePathRef path, ai_int32 format, const Dictionary* options,
            RasterExportCall& call) {
  const Art* art = App().Documents().LiveArt(handle);
  if (art == nullptr) return kStaleHandleErr;
  const RasterData* raster = art->As<RasterData>();
  if (raster == nullptr || !RasterHasBytePixels(*raster) || raster->pixelWidth <= 0 || raster->pixelHeight <= 0) {
    return kBadParameterErr;
  }
  const HostFilePath* file = App().FilePaths().Resolve(path);
  if (file == nullptr || file->native.empty()) return kBadParameterErr;
  if (format != kRasterExportPSD && format != kRasterExportTIFF) return kBadParameterErr;

  // The image holds only a bare pointer to these bytes, so this local must outlive the writer
  // calls below.
  const PixelBytes pixels = RasterPixelsOrZeros(*raster);
  RasterImage image;
  image.width = raster->pixelWidth;
  image.height = raster->pixelHeight;
  image.colorSpace = raster->colorSpace;
  image.pixels = pixels.get();
  image.pixelsPerInch = PixelsPerInch(*art, *raster);
  image.xmpPacket = art->document->xmpPacket;
  call.colorSpace = raster->colorSpace;

  std::string reason;
  bool written = false;
  if (format == kRasterExportPSD) {
    // The resolution must be stored as a double to count; otherwise the one measured from the
    // raster's bounds is used.
    const double* resolution = Entry<double>(options, "PSDResolution");
    written = WritePsdFile(image, resolution != nullptr ? *resolution : image.pixelsPerInch, file->native, reason);
  } else {
    TiffWriteOptions tiff;
    const bool* lzw = Entry<bool>(options, "TIFFLZWCompression");
    // LZW is on unless the options hold an explicit false.
    tiff.lzw = lzw == nullptr || *lzw;
    // Byte order is taken from the export log's setting, not from the caller's options.
    tiff.bigEndian = App().RasterExportLog().bigEndianTiff;
    written = WriteTiffFile(image, tiff, file->native, reason);
  }
  return written ? kNoErr : kCantHappenErr;
}

AIErr Export(AIArtHandle raster, AIFilePathRef path, ai_int32 format, AIDictionaryRef options) {
  HOST_FAULT(kAIRasterExportSuite, "Export");
  RasterExportCall call;
  call.format = format;
  // Resolved here as well as in Write, so that the record has the path even when Write refuses the
  // call before reaching it.
  if (const HostFilePath* file = App().FilePaths().Resolve(path)) call.path = file->native;
  const Dictionary* dictionary = nullptr;
  if (options != nullptr) {
    dictionary = App().Documents().Handles().dictionaries.Resolve(options);
    if (dictionary != nullptr) call.options = CopyDictionary(*dictionary);
  }
  // Null options are allowed and mean defaults, but a reference that does not resolve is an error
  // and Write is not called.
  call.result = options != nullptr && dictionary == nullptr ? kBadParameterErr
                                                            : Write(raster, path, format, dictionary, call);
  // Taken out before the record is moved into the log.
  const AIErr result = call.result;
  App().RasterExportLog().Record(std::move(call));
  return result;
}

const AIRasterExportSuite kSuite = {
    .Export = Export,
};

}  // namespace

void PublishRasterExportSuite(SuiteRegistry& registry) {
  registry.Publish(kAIRasterExportSuite, kAIRasterExportSuiteVersion, &kSuite);
}

}  // namespace hostapp
