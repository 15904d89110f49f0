// The SVG writer's options.
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/SaveACopy.h"
#include "export/VectorWriters.h"

namespace {

// "SVG 1.0" is sent as -1: all 32 bits set.
const EnumTable kProfiles = {{"SVG 1.0", 0xffffffffu}, {"SVG 1.1", 0},      {"SVG Tiny 1.1", 1},
                             {"SVG Tiny 1.1 +", 2},    {"SVG Basic 1.1", 3}, {"SVG Tiny 1.2", 4}};
const EnumTable kFontTypes = {{"SVG", 1}, {"Convert to outlines", 2}};
const EnumTable kFontSubsetting = {{"None", 1},
                                   {"Only Glyphs Used", 2},
                                   {"Common English", 3},
                                   {"Common English & Glyphs Used", 4},
                                   {"Common Roman", 5},
                                   {"Common Roman & Glyphs Used", 6},
                                   {"All Glyphs", 7}};
const EnumTable kImageLocations = {{"Embed", 1}, {"Link", 2}, {"Preserve", 3}};
// The numbers are the host's values, not positions in the list: the first row is 4, and the
// default of 3 used below means "Style Elements".
const EnumTable kStyleForms = {{"Presentation Attributes", 4},
                               {"Style Attributes", 1},
                               {"Style Attributes (Entity References)", 2},
                               {"Style Elements", 3}};
const EnumTable kEncodings = {{"ISO 8859-1", 1}, {"Unicode UTF-8", 2}, {"Unicode UTF-16", 3}};

// One enumerated option to send. The table is held by pointer, which spares copying a map per row
// and works because the tables live at namespace scope.
struct EnumOption {
  const char* jsonKey;
  ActionKey actionKey;
  const EnumTable* table;
  uint32_t defaultValue;
};

constexpr int32_t kMinDecimalPlaces = 1;
constexpr int32_t kMaxDecimalPlaces = 7;

// Flags that need no special handling, sent last and in this order. The last column is what an
// item without the key gets, so svgResponsive and svgFewerTspans are on unless turned off.
constexpr BooleanOptionRow kFlags[] = {
    {"svgIncludeUnusedStyles", MakeActionKey("IUSt"), false}, {"svgSlicing", MakeActionKey("ISlc"), false},
    {"keepXMP", MakeActionKey("IXAP"), false},                {"svgResponsive", MakeActionKey("GRSv"), true},
    {"svgFewerTspans", MakeActionKey("IDAK"), true},
};

// Sends the rows in order and stops at the first failure, whose sentence names the JSON key.
std::string SendEnums(const json& item, std::initializer_list<EnumOption> options, AIActionParamValueRef block) {
  for (const EnumOption& option : options) {
    std::string failure =
        SetEnumActionParam(item, option.jsonKey, option.actionKey, *option.table, "", option.defaultValue, block);
    if (!failure.empty()) return failure;
  }
  return {};
}

// Fills the block SaveACopy has prepared; a non-empty answer keeps the action from being played.
// The defaults are host values from the tables above: an item with no SVG keys gets "SVG 1.1",
// "SVG" fonts, subsetting "None" and images set to "Embed".
std::string SendSvgOptions(const json& item, AIActionParamValueRef block) {
  if (std::string failure = SendEnums(item,
                                      {{"svgProfile", MakeActionKey("DTDt"), &kProfiles, 0},
                                       {"svgFontType", MakeActionKey("FTKt"), &kFontTypes, 1},
                                       {"svgFontSubsetting", MakeActionKey("FSbs"), &kFontSubsetting, 1},
                                       {"svgImageLocation", MakeActionKey("RLoc"), &kImageLocations, 1}},
                                      block);
      !failure.empty()) {
    return failure;
  }
  // Fixed at false for every item; no JSON key controls it.
  sAIActionManager->AIActionSetBoolean(block, MakeActionKey("Ipgf"), 0);
  // Defaults here are "Style Elements" (3) and "Unicode UTF-8" (2).
  if (std::string failure = SendEnums(item,
                                      {{"svgCssProperties", MakeActionKey("StTp"), &kStyleForms, 3},
                                       {"svgEncoding", MakeActionKey("Encd"), &kEncodings, 2}},
                                      block);
      !failure.empty()) {
    return failure;
  }
  // A boolean in the item but an enumerated value to the host, so it can't join kFlags and is
  // turned into 1 or 0 by hand.
  bool textPath = true;
  ReadField(item, "svgTextPathElement", &textPath);
  if (sAIActionManager->AIActionSetEnumerated(block, MakeActionKey("ToPt"), "", textPath ? 1 : 0) != kNoErr) {
    return CantSetParameter("svgTextPathElement");
  }
  int32_t decimalPlaces = 3;
  ReadField(item, "decimalPlaces", &decimalPlaces);
  // A number outside 1 to 7 is neither clamped nor an error: 0 or 8 sends no "Prcs" entry at all.
  // An item without the key passes with 3.
  if (decimalPlaces >= kMinDecimalPlaces && decimalPlaces <= kMaxDecimalPlaces) {
    sAIActionManager->AIActionSetEnumerated(block, MakeActionKey("Prcs"), "", decimalPlaces);
  }
  return SetBooleanOptions(item, kFlags, std::size(kFlags), block);
}

}  // namespace

bool ExportSvg(const json& item, ai::FilePath file, std::string& error) {
  // The two flags make SaveACopy send the extension as a Unicode string and ahead of the format
  // name.
  const SaveACopyFormat format{"svg file format", "svg", true, true};
  // The lambda holds the item by reference, which is fine because SaveACopy calls it before
  // returning.
  return SaveACopy(file, format, [&](AIActionParamValueRef block) { return SendSvgOptions(item, block); }, error);
}
