/*
 * Converts one colour sample between gray, RGB, CMYK and Lab by mapping the suite's space codes to
 * the colour module's and leaving the arithmetic to color::Convert.
 */
#include "suites/ColorConversionSuite.h"

#include <cmath>
#include <optional>

#include "color/ColorConversion.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// A code outside these four gives nullopt, which ConvertSampleColor reports as a bad parameter.
std::optional<color::Space> SpaceOf(ai_int32 code) {
  switch (code) {
    case kAIGrayColorSpace: return color::Space::Gray;
    case kAIRGBColorSpace: return color::Space::RGB;
    case kAICMYKColorSpace: return color::Space::CMYK;
    case kAILabColorSpace: return color::Space::Lab;
    default: return std::nullopt;
  }
}

AIErr ConvertSampleColor(ai_int32 srcSpace, const AISampleComponent* srcColor, ai_int32 dstSpace,
                         AISampleComponent* dstColor, AIColorConvertOptions, AIBoolean* inGamut) {
  HOST_FAULT(kAIColorConversionSuite, "ConvertSampleColor");
  const auto from = SpaceOf(srcSpace);
  const auto to = SpaceOf(dstSpace);
  if (!from || !to || srcColor == nullptr || dstColor == nullptr) return kBadParameterErr;
  color::Components source{};
  for (int i = 0; i < color::ComponentCount(*from); ++i) {
    // NaN and infinity are refused before anything is written, so a failed call leaves dstColor
    // and inGamut untouched.
    if (!std::isfinite(srcColor[i])) return kBadParameterErr;
    source[i] = srcColor[i];
  }
  bool gamut = true;
  const color::Components result = color::Convert(*from, source, *to, &gamut);
  // The source was copied first, so srcColor and dstColor may be the same array, provided it has
  // room for the target's components: converting RGB to CMYK reads three and writes four.
  for (int i = 0; i < color::ComponentCount(*to); ++i) dstColor[i] = static_cast<AISampleComponent>(result[i]);
  if (inGamut != nullptr) *inGamut = gamut;
  return kNoErr;
}

const AIColorConversionSuite kSuite = {
    .ConvertSampleColor = ConvertSampleColor,
};

}  // namespace

void PublishColorConversionSuite(SuiteRegistry& registry) {
  registry.Publish(kAIColorConversionSuite, kAIColorConversionSuiteVersion, &kSuite);
}

}  // namespace hostapp
