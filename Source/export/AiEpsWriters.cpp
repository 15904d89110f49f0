// The native and EPS writers' options.
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/SaveACopy.h"
#include "export/VectorWriters.h"

namespace {

// Both writers look their version word up here, so a new row becomes available to "aiVersion" and
// "epsVersion" alike; "CS6", for instance, stands for 16.
const EnumTable kVersions = {{"2020", 24}, {"CC", 17}, {"CS6", 16}, {"CS5", 15}, {"CS4", 14}, {"CS3", 13},
                             {"CS2", 12},  {"CS", 11}, {"10", 10},  {"9", 9},    {"8", 8},    {"3", 3}};
const EnumTable kTransparency = {{"Preserve Paths", 0}, {"Preserve Appearance", 2}};
const EnumTable kEpsPreviews = {{"None", 1}, {"Black & White", 4}, {"Color", 5}};
// The defaults are values from the tables above, not words: 24 is "2020", 2 is "Preserve
// Appearance" and 5 is "Color". A change to a table row has to be matched here.
constexpr uint32_t kDefaultVersion = 24;
constexpr uint32_t kDefaultTransparency = 2;
constexpr uint32_t kDefaultPreview = 5;

// These go out through SetBooleanOptions; aiEmbedFonts and aiEmbedProfile are left out because
// they are sent as integers by SendFlagAsInteger.
constexpr BooleanOptionRow kAiBooleans[] = {
    {"aiEmbedImages", MakeActionKey("incl"), true},
    {"aiPdfCompatible", MakeActionKey("pdf "), true},
    {"aiUseCompression", MakeActionKey("cmpr"), true},
    {"aiSubsetFonts", MakeActionKey("sbst"), false},
};

// Read by the writer and sent as a boolean.
constexpr BooleanOptionRow kEpsBooleans[] = {
    {"epsEmbedImages", MakeActionKey("iplc"), true},
    {"epsThumbnails", MakeActionKey("ithm"), false},
    {"epsAddCMYK", MakeActionKey("cmyk"), true},
    {"epsCompatibleGradients", MakeActionKey("cgpt"), false},
};

// A boolean option the host takes as the integer 1 or 0.
std::string SendFlagAsInteger(const json& item, const char* key, ActionKey actionKey, bool defaultValue,
                              AIActionParamValueRef block) {
  // The default goes in first because the answer of ReadField is ignored: an option that is not
  // read must already have its value.
  bool value = defaultValue;
  ReadField(item, key, &value);
  // An empty string means success, which is what lets FirstFailure go on to the next step.
  return sAIActionManager->AIActionSetInteger(block, actionKey, value ? 1 : 0) == kNoErr ? std::string()
                                                                                         : CantSetParameter(key);
}

// The first sentence of the steps, or "".
template <typename... Steps>
std::string FirstFailure(Steps&&... steps) {
  // The fold over the comma operator runs the steps from left to right. Once a step answers text,
  // the empty test fails and the later ones are not called: if the second of three fails, the
  // third never runs. The ", 0" gives both arms of the conditional the type int.
  std::string failure;
  ((failure.empty() ? (failure = steps(), 0) : 0), ...);
  return failure;
}

}  // namespace

bool ExportAi(const json& item, ai::FilePath file, std::string& error) {
  const SaveACopyFormat format{"Adobe Illustrator Any Format Writer", "ai,ait", true, true};
  // The lambda holds item by reference, so it may only be called while this function is running.
  return SaveACopy(file, format, [&](AIActionParamValueRef block) {
    // The order of the steps decides which failure is reported when several would fail; parameters
    // set before it are not taken back here.
    return FirstFailure(
        [&] { return SetEnumActionParam(item, "aiVersion", MakeActionKey("crtr"), kVersions, "", kDefaultVersion, block); },
        [&] {
          return SetEnumActionParam(item, "aiTransparency", MakeActionKey("flat"), kTransparency, "",
                                    kDefaultTransparency, block);
        },
        [&] { return SendFlagAsInteger(item, "aiEmbedFonts", MakeActionKey("embd"), true, block); },
        [&] { return SetIntegerActionParam(item, "aiSubsetFontsRatio", MakeActionKey("rato"), 100, block); },
        [&] { return SendFlagAsInteger(item, "aiEmbedProfile", MakeActionKey("prfl"), false, block); },
        [&] { return SetBooleanOptions(item, kAiBooleans, std::size(kAiBooleans), block); });
  }, error);
}

// Works as ExportAi does and shares its version and transparency tables, but has a preview option
// of its own and no font subset or profile steps.
bool ExportEps(const json& item, ai::FilePath file, std::string& error) {
  const SaveACopyFormat format{"Adobe Illustrator EPSF", "eps", false, false};
  return SaveACopy(file, format, [&](AIActionParamValueRef block) {
    return FirstFailure(
        [&] { return SetEnumActionParam(item, "epsVersion", MakeActionKey("crtr"), kVersions, "", kDefaultVersion, block); },
        [&] { return SetEnumActionParam(item, "epsPreview", MakeActionKey("wfmt"), kEpsPreviews, "", kDefaultPreview, block); },
        [&] {
          return SetEnumActionParam(item, "epsTransparency", MakeActionKey("flat"), kTransparency, "",
                                    kDefaultTransparency, block);
        },
        [&] { return SendFlagAsInteger(item, "epsEmbedFonts", MakeActionKey("embd"), true, block); },
        [&] { return SetBooleanOptions(item, kEpsBooleans, std::size(kEpsBooleans), block); });
  }, error);
}
