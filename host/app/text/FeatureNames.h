#pragma once
// The names of the engine's features in the native format and in dumps.
#include "suites/ATETypes.h"

namespace hostapp {

inline constexpr const char* kCharFeatureNames[kATECharFeatureCount] = {
    "fontSize",          "autoLeading",  "leading",         "fill",           "stroke",
    "dirOverride",       "fontBaseline", "strikethroughPosition", "underlinePosition", "lineWidth",
    "lineJoin",          "fillOverPrint", "strokeOverPrint", "tracking",      "autoKernType",
    "baselineShift",     "horizontalScale", "verticalScale", "characterRotation", "language"};

inline constexpr const char* kParaFeatureNames[kATEParaFeatureCount] = {
    "justification", "firstLineIndent", "composerEngine", "everyLineComposer", "paragraphDirection"};

}  // namespace hostapp
