#include "core/ConstantTables.h"

const std::string TextTemplateTagKey = "com.zavik.TeskUtils_Text_Template_Tag";

std::vector<uint8_t> JpegOutputBuffer;

const std::map<std::string, bool> DialogSuppressionPreferences = {
    {"DontShowMissingFontDialogPreference", true},
    {"warning/colorConversion", false},
    {"warning/fontProblem", false},
    {"warning/legacyTextConversion", false},
    {"warning/liveTrace", false},
};
