#pragma once
// What Kestrin writes to standard output: one of these texts, without a line
// break, and exit code 1. A run that gets past them writes nothing there.
#include <string_view>

namespace kestrin {

inline constexpr std::string_view kSourceMissingMessage = "Kestrin: Can't find Source directory";
inline constexpr std::string_view kSettingsMissingMessage = "Kestrin: Can't find Illstrator settings directory";
inline constexpr std::string_view kPrefsMissingMessage = "Kestrin: Can't find Illstrator preferences files";

// Standard error only, so standard output keeps to the texts above.
inline constexpr std::string_view kNothingCopiedMessage =
    "Kestrin: Can't copy the plug-in folder into any additional plug-ins folder\n";

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

}  // namespace kestrin
