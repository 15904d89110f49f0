/*
 * Shared buffer and preference table; the first key is worded negatively, so true silences where
 * the others take false.
 */
#include "core/ConstantTables.h"

std::vector<uint8_t> JpegOutputBuffer;

const std::map<std::string, bool> DialogSuppressionPreferences = {
    {"DontShowMissingFontDialogPreference", true},
    {"warning/colorConversion", false},
    {"warning/fontProblem", false},
    {"warning/legacyTextConversion", false},
    {"warning/liveTrace", false},
};
