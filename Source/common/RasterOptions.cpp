/*
 * Turns a JSON payload into RasterOptions and maps those to the host's rasterize type.
 * ReadRasterOptions settles the colour model first, by name or from the current document, then
 * fills the other options, with defaults for absent keys. ReadExportRasterOptions wraps it so that
 * a PayloadError becomes a false result rather than an exception.
 */
#include "common/RasterOptions.h"

#include <array>
#include <string_view>

#include "common/Units.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"

namespace {

struct ColorSpaceName {
  std::string_view name;
  RasterColorModel model;
};

constexpr std::array<ColorSpaceName, 3> kColorSpaceNames = {
    {{"RGB", kRasterRGB}, {"CMYK", kRasterCMYK}, {"Grayscale", kRasterGrayscale}}};

std::optional<RasterColorModel> DocumentRasterModel() {
  ai_int16 model = -1;
  if (sAIDocument->GetDocumentColorModel(&model) != kNoErr) return std::nullopt;
  switch (model) {
    case kDocRGBColor:
      return kRasterRGB;
    case kDocCMYKColor:
      return kRasterCMYK;
    case kDocGrayColor:
      return kRasterGrayscale;
    default:
      return std::nullopt;
  }
}

}  // namespace

RasterOptions ReadRasterOptions(const json& request, bool& ok) {
  RasterOptions options;
  // Cleared first so that it is false after a throw and when no colour model was found.
  ok = false;
  const std::string colorSpace = ReadStrictString(request, "colorSpace").value_or("");
  std::optional<RasterColorModel> model;
  if (colorSpace.empty()) {
    model = DocumentRasterModel();
  } else {
    for (const ColorSpaceName& entry : kColorSpaceNames) {
      if (entry.name == colorSpace) model = entry.model;
    }
  }
  ReadField(request, "transparentBackground", &options.transparentBackground);
  options.resolution = ReadStrictDouble(request, "resolution").value_or(72.0);
  options.antiAlias = ReadStrictBool(request, "antiAlias").value_or(true) ? 2 : 0;
  options.preserveSpotColors = ReadStrictBool(request, "preserveSpotColors").value_or(false);
  options.lzwCompression = ReadStrictBool(request, "lzwCompression").value_or(true);
  double offset = 0;
  // Converted only when read, so an absent offset stays empty rather than becoming 0.
  if (ReadField(request, "clippingMaskOffset", &offset)) options.clippingMaskOffset = RulerValueToPoints(offset, true);
  if (!model) return options;
  options.colorModel = *model;
  ok = true;
  return options;
}

bool RasterizeTypeOf(const RasterOptions& options, AIRasterizeType& type) {
  constexpr AIRasterizeType kOpaque[] = {kRasterizeRGB, kRasterizeCMYK, kRasterizeGrayscale};
  constexpr AIRasterizeType kWithAlpha[] = {kRasterizeARGB, kRasterizeACMYK, kRasterizeAGrayscale};
  // colorModel is a plain integer, so this check keeps the table index below within 0 to 2.
  if (options.colorModel < kRasterRGB || options.colorModel > kRasterGrayscale) return false;
  // The models start at 1: CMYK, which is 2, picks index 1, kRasterizeACMYK when the background is
  // transparent.
  type = (options.transparentBackground ? kWithAlpha : kOpaque)[options.colorModel - 1];
  return true;
}

bool ReadExportRasterOptions(const json& item, RasterOptions& options) {
  bool ok = false;
  try {
    // A PayloadError skips the assignment, and the caller's options stay as they were.
    options = ReadRasterOptions(item, ok);
  } catch (const PayloadError&) {
    ok = false;
  }
  return ok;
}
