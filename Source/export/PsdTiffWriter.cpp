#include "export/PsdTiffWriter.h"

#include <set>
#include <vector>

#include "common/CornerPolicy.h"
#include "common/RasterOptions.h"
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/ExportGeometry.h"
#include "export/RasterPixels.h"
#include "export/Rasterizing.h"
#include "export/ResolutionPatching.h"
#include "objects/ArtTransforms.h"
#include "paint/StyleHandles.h"

namespace {

// The border the export preparation adds on every side, in pixels.
constexpr size_t kRasterBorder = 3;
constexpr int32_t kDefaultFileResolution = 72;

// The tags the host may write that hold metadata the export must not carry.
const std::set<uint16_t> kRemovedTiffTags = {700, 33723, 34377, 34665};

enum class FileKind { Psd, Tiff };

struct OptionEntry {
  enum class Type { Integer, Real, Boolean };
  const char* key;
  Type type;
  double value;
};

using Type = OptionEntry::Type;

std::vector<OptionEntry> PsdEntries(const RasterOptions& o) {
  return {
      {"PSDColorModel", Type::Integer, static_cast<double>(o.colorModel)},
      {"PSDResolution", Type::Real, o.resolution},
      {"PSDWriteLayers", Type::Boolean, o.writeLayers ? 1.0 : 0.0},
      {"PSDAntiAlias", Type::Integer, static_cast<double>(o.antiAlias)},
      {"PSDMaxEditability", Type::Boolean, o.maxEditability ? 1.0 : 0.0},
      {"PSDPreserveSpotColors", Type::Boolean, 0.0},
  };
}

// TIFF numbers its colour models its own way; false for a model it lacks.
bool TiffColorModel(uint32_t model, int32_t& tiff) {
  struct Pair {
    uint32_t model;
    int32_t tiff;
  };
  static constexpr Pair kPairs[] = {{kRasterRGB, 1}, {kRasterCMYK, 2}, {kRasterGrayscale, 0}};
  for (const Pair& p : kPairs) {
    if (p.model == model) {
      tiff = p.tiff;
      return true;
    }
  }
  return false;
}

std::vector<OptionEntry> TiffEntries(const RasterOptions& o, int32_t colorModel) {
  return {
      {"TIFFColorModel", Type::Integer, static_cast<double>(colorModel)},
      {"TIFFLZWCompression", Type::Boolean, o.lzwCompression ? 1.0 : 0.0},
      {"TIFFAntiAlias", Type::Integer, o.antiAlias != 0 ? 2.0 : 1.0},
  };
}

// Set in the order given; the host's answers are not the export's concern.
void FillDictionary(AIDictionaryRef dictionary, const std::vector<OptionEntry>& entries) {
  for (const OptionEntry& e : entries) {
    AIDictKey key = sAIDictionary->Key(e.key);
    switch (e.type) {
      case Type::Integer:
        sAIDictionary->SetIntegerEntry(dictionary, key, static_cast<ai_int32>(e.value));
        break;
      case Type::Real:
        sAIDictionary->SetRealEntry(dictionary, key, e.value);
        break;
      case Type::Boolean:
        sAIDictionary->SetBooleanEntry(dictionary, key, e.value != 0);
        break;
    }
  }
}

bool Fail(std::string& error, const char* sentence) {
  error = sentence;
  return false;
}

// Absent, or below one dot per inch (a resolution that rounded to 0): 72,
// as the PNG and JPEG writers declare. Present and not a number: none.
bool FileResolution(const nlohmann::json& item, uint32_t& dpi) {
  int32_t value = kDefaultFileResolution;
  if (HasKey(item, "fileResolution") && !ReadField(item, "fileResolution", &value)) return false;
  dpi = static_cast<uint32_t>(value < 1 ? kDefaultFileResolution : value);
  return true;
}

}  // namespace

bool ExportPsdTiff(const nlohmann::json& item, ai::FilePath path, const std::string& format, AIRealRect rasterArea,
                   std::string& error) {
  FileKind kind;
  if (format == "psd") {
    kind = FileKind::Psd;
  } else if (format == "tif") {
    kind = FileKind::Tiff;
  } else {
    return Fail(error, "File type isn't PSD or TIFF");
  }

  RasterOptions options;
  if (!ReadExportRasterOptions(item, options)) return Fail(error, "Can't read export options");

  AIArtHandle raster = RasterizeExportArt(options, rasterArea);
  if (raster == nullptr) return false;
  AIRasterRecord record;
  if (sAIRaster->GetRasterInfo(raster, &record) != kNoErr) return Fail(error, "Can't get a raster record");
  bool ok = false;
  // Cut in place: one buffer of the raster's size.
  PixelBuffer pixels = ReadRasterPixels(raster, ok);
  if (!ok) return Fail(error, "Can't create a raster buffer");
  if (!CropPixelBuffer(pixels, kRasterBorder, kRasterBorder, pixels)) return Fail(error, "Can't trim a raster buffer");
  AIArtHandle trimmedArt = MakeRasterArtFromPixels(pixels, record, kPlaceAbove, raster);
  if (trimmedArt == nullptr) return Fail(error, "Can't create a trimmed art");
  pixels = PixelBuffer{};

  AIRealRect bounds;
  if (sAIArt->GetArtBounds(raster, nullptr, kNoStrokeBounds, &bounds) != kNoErr) {
    return Fail(error, "Can't get a raster bounding box");
  }
  // The new art measures a point a pixel; each pixel becomes one of the
  // first raster's again.
  const AIReal pixel = 72.0 / options.resolution;
  const AIRealMatrix scale = ScaleMatrixAboutPoint(pixel, pixel, {bounds.left, bounds.top});
  if (!TransformArtWithCornerPolicy({trimmedArt}, scale)) return Fail(error, "Can't scale a trimmed art");

  AIErr exported = kNoErr;
  {
    OwnedDictionary dictionary = OwnedDictionary::New();
    if (!dictionary) return false;
    if (kind == FileKind::Psd) {
      FillDictionary(dictionary.get(), PsdEntries(options));
    } else {
      int32_t colorModel = 0;
      if (!TiffColorModel(options.colorModel, colorModel)) return false;
      FillDictionary(dictionary.get(), TiffEntries(options, colorModel));
    }
    PluginDocumentContext context;
    exported = sAIRasterExport->Export(trimmedArt, path.Ref(),
                                       kind == FileKind::Psd ? kRasterExportPSD : kRasterExportTIFF, dictionary.get());
  }  // the context ends, then the dictionary goes
  if (exported != kNoErr) return false;

  uint32_t dpi = 0;
  if (!FileResolution(item, dpi)) return false;
  const std::string file = path.GetFullPath().as_UTF8();
  if (kind == FileKind::Psd) return SetPsdResolution(file, dpi, error);
  return SetTiffResolution(file, dpi, error) && RemoveTiffTags(file, kRemovedTiffTags, error);
}
