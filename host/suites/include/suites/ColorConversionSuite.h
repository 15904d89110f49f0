#pragma once
// Conversion of one colour between colour spaces, as a real editor does it
// without colour management.
#include "suites/AITypes.h"

constexpr const char* kAIColorConversionSuite = "AI Color Conversion Suite";
constexpr ai_int32 kAIColorConversionSuiteVersion = 10;

// Colour-space codes of a sample colour and its component count.
enum AIColorConversionSpaceValue : ai_int32 {
  kAIMonoColorSpace = 0,        // not converted
  kAIGrayColorSpace = 1,        // 1 component: intensity, 1 = white
  kAIRGBColorSpace = 2,         // 3 components, 0 … 1
  kAIAlphaRGBColorSpace = 3,    // not converted
  kAICMYKColorSpace = 4,        // 4 components, 0 … 1
  kAIAlphaCMYKColorSpace = 5,   // not converted
  kAIAlphaGrayColorSpace = 6,   // not converted
  kAILabColorSpace = 7,         // 3 components: L 0 … 100, a and b −128 … 127
};

using AISampleComponent = float;

struct AIColorConvertOptions {
  ai_int32 purpose = 0;  // 0 default; the stand-in converts every purpose alike
};

struct AIColorConversionSuite {
  // Converts one colour. `inGamut` (may be null) receives whether the colour
  // needed no clipping. Errors: kBadParameterErr for a null component
  // pointer, a space that is not grey, RGB, CMYK or Lab, or a component that
  // is not finite.
  AIErr (*ConvertSampleColor)(ai_int32 srcSpace, const AISampleComponent* srcColor, ai_int32 dstSpace,
                              AISampleComponent* dstColor, AIColorConvertOptions options, AIBoolean* inGamut);
};
