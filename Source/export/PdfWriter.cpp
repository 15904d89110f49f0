// The PDF writer's options: preset, compatibility, images, marks and
// bleeds, fonts, passwords and permissions, in the order the host takes them.
#include <algorithm>
#include <vector>

#include "core/JsonFields.h"
#include "core/Suites.h"
#include "export/SaveACopy.h"
#include "export/VectorWriters.h"

namespace {

// Named because SendSecurity compares the item's compatibility with this same text to pick the
// permission tables.
constexpr const char* kAcrobat4 = "Acrobat 4 (PDF 1.3)";

const EnumTable kCompatibility = {{kAcrobat4, 19},
                                  {"Acrobat 5 (PDF 1.4)", 20},
                                  {"Acrobat 6 (PDF 1.5)", 21},
                                  {"Acrobat 7 (PDF 1.6)", 22},
                                  {"Acrobat 8 (PDF 1.7)", 23}};
const EnumTable kResampling = {
    {"Do Not Downsample", 1}, {"Average Downsampling", 2}, {"Subsampling", 3}, {"Bicubic Downsampling", 4}};
const EnumTable kMonochrome = {
    {"None", 0}, {"CCITT Group 3", 1}, {"CCITT Group 4", 2}, {"ZIP", 3}, {"Run Length", 4}};
const EnumTable kMarkTypes = {{"Roman", 1}, {"Japanese", 2}};

// One choice of JPEG compression. The kind itself is never sent: the quality numbers of the four
// kinds do not overlap (1 to 5, 6 to 10, 11 to 16, 17 to 22), so the one number sent carries both
// kind and quality. "High" is 4 for "Automatic(JPEG)", 9 for "JPEG", 14 for "Automatic(JPEG2000)"
// and 20 for "JPEG2000". A new kind needs numbers of its own.
struct CompressionKind {
  const char* text;
  EnumTable qualities;
  uint32_t defaultValue;
  // Set for the two JPEG2000 kinds; for the others SendImageOptions leaves the tile value out of
  // the block.
  bool sendsTileKey;
};

// Compared in this order; a kind's default is its first quality.
const CompressionKind kCompressionKinds[] = {
    {"Automatic(JPEG)", {{"Minimum", 1}, {"Low", 2}, {"Medium", 3}, {"High", 4}, {"Maximum", 5}}, 1, false},
    {"Automatic(JPEG2000)",
     {{"Minimum", 11}, {"Low", 12}, {"Medium", 13}, {"High", 14}, {"Maximum", 15}, {"Lossless", 16}},
     11,
     true},
    {"JPEG", {{"Minimum", 6}, {"Low", 7}, {"Medium", 8}, {"High", 9}, {"Maximum", 10}}, 6, false},
    {"JPEG2000",
     {{"Minimum", 17}, {"Low", 18}, {"Medium", 19}, {"High", 20}, {"Maximum", 21}, {"Lossless", 22}},
     17,
     true},
};

// Acrobat 4 has its own numbers and fewer choices: "High Resolution" is 5 here and 3 in the table
// below, and "Low Resolution" has no row here, so under Acrobat 4 it sends nothing.
const EnumTable kPrintingAcrobat4 = {{"None", 4}, {"High Resolution", 5}};
const EnumTable kPrinting = {{"None", 1}, {"Low Resolution", 2}, {"High Resolution", 3}};
// The same text can have another number in each table: commenting with form fields and signing is
// 7 here and 4 below. The page layout choice exists only here, the choice of inserting, deleting
// and rotating only below.
const EnumTable kChangesAcrobat4 = {{"None", 6},
                                    {"Commenting, filling in form fields and signing", 7},
                                    {"Page Layout, filling in form fields and signing", 8},
                                    {"Any except extracting of pages", 9}};
const EnumTable kChanges = {{"None", 1},
                            {"Inserting, Deleting and Rotating of pages", 2},
                            {"Filling in form fields and signing", 3},
                            {"Commenting, filling in form fields and signing", 4},
                            {"Any except extracting of pages", 5}};

constexpr BooleanOptionRow kGeneralFlags[] = {
    {"pdfPreserveIllustratorEditing", MakeActionKey("rdtr"), true},
    {"pdfThumbnails", MakeActionKey("thum"), true},
    {"pdfFastWebView", MakeActionKey("fwev"), false},
    {"pdfLayers", MakeActionKey("aclr"), true},
    {"pdfHyperlinks", MakeActionKey("hype"), true},
};

// Either all set to 1 without reading their own fields, or merged into the sorted flag list, both
// in SendMarksAndBleeds.
constexpr BooleanOptionRow kMarkRows[] = {
    {"pdfTrimMarks", MakeActionKey("ptrm"), false},
    {"pdfRegMarks", MakeActionKey("preg"), false},
    {"pdfColorBars", MakeActionKey("pclb"), false},
    {"pdfPageInfo", MakeActionKey("ppgi"), false},
};

struct RealRow {
  const char* jsonKey;
  ActionKey actionKey;
  double defaultValue;
};
// Sent in this (the keys' ascending) order.
constexpr RealRow kDistances[] = {
    {"pdfBleedBottom", MakeActionKey("bbtm"), 0}, {"pdfBleedLeft", MakeActionKey("blft"), 0},
    {"pdfBleedRight", MakeActionKey("brht"), 0},  {"pdfBleedTop", MakeActionKey("btop"), 0},
    {"pdfMarksOffset", MakeActionKey("post"), 6},
};

// The item's field names and the matching action keys for one class of images, so that
// SendImageOptions can serve colour and grayscale alike. The compression kind has no action key
// because its choice is folded into the compression number.
struct ImageKeys {
  const char* resampleKind;
  ActionKey resampleKey;
  const char* resolution;
  ActionKey resolutionKey;
  const char* resampleAbove;
  ActionKey resampleAboveKey;
  const char* compressionKind;
  const char* compression;
  ActionKey compressionKey;
  const char* tileKey;
  ActionKey tileActionKey;
};

// Filled by position, so the order must follow the struct's fields; two neighbouring names such as
// the compression kind and the compression would still compile when swapped.
constexpr ImageKeys kColorImages = {"pdfColorImageResampleKind",    MakeActionKey("crsl"),
                                    "pdfColorImageResolution",      MakeActionKey("cres"),
                                    "pdfColorImageResampleAbove",   MakeActionKey("crab"),
                                    "pdfColorImageCompressionKind", "pdfColorImageCompression",
                                    MakeActionKey("cknd"),          "pdfColorImageTileKey",
                                    MakeActionKey("ctil")};
constexpr ImageKeys kGrayscaleImages = {"pdfGrayscaleImageResampleKind",    MakeActionKey("grsl"),
                                        "pdfGrayscaleImageResolution",      MakeActionKey("gres"),
                                        "pdfGrayscaleImageResampleAbove",   MakeActionKey("grab"),
                                        "pdfGrayscaleImageCompressionKind", "pdfGrayscaleImageCompression",
                                        MakeActionKey("gknd"),              "pdfGrayscaleImageTileKey",
                                        MakeActionKey("gtil")};

// Sends resampling, resolutions and compression for one class of images. Returns the failure text
// of the first enumerated option that fails, or an empty text on success; what was sent before a
// failure stays in the block.
std::string SendImageOptions(const json& item, const ImageKeys& keys, AIActionParamValueRef block) {
  if (std::string failure = SetEnumActionParam(item, keys.resampleKind, keys.resampleKey, kResampling, "", 1, block);
      !failure.empty()) {
    return failure;
  }
  SetIntegerActionParam(item, keys.resolution, keys.resolutionKey, 150, block);
  SetIntegerActionParam(item, keys.resampleAbove, keys.resampleAboveKey, 225, block);
  std::string kindText;
  ReadField(item, keys.compressionKind, &kindText);
  const auto kind = std::find_if(std::begin(kCompressionKinds), std::end(kCompressionKinds),
                                 [&](const CompressionKind& k) { return kindText == k.text; });
  // A text that matches no kind, an empty one included, sends 0 as the compression and ends here,
  // so neither the quality nor the tile value is looked at.
  if (kind == std::end(kCompressionKinds)) {
    sAIActionManager->AIActionSetInteger(block, keys.compressionKey, 0);
    return {};
  }
  // The quality is looked up in the chosen kind's own table, so the same word gives different
  // numbers: "Maximum" sends 10 for "JPEG" and 15 for "Automatic(JPEG2000)". "Lossless" is known
  // to the JPEG2000 kinds only.
  if (std::string failure = SetEnumActionParam(item, keys.compression, keys.compressionKey, kind->qualities, "",
                                               kind->defaultValue, block);
      !failure.empty()) {
    return failure;
  }
  if (kind->sendsTileKey) SetIntegerActionParam(item, keys.tileKey, keys.tileActionKey, 256, block);
  return {};
}

// Marks and bleeds: the four marks (or all at once), the mark type, the
// flags of list B in their keys' order, the distances, the linked bleeds.
std::string SendMarksAndBleeds(const json& item, AIActionParamValueRef block) {
  bool allMarks = false;
  ReadField(item, "pdfAllMarks", &allMarks);
  std::vector<BooleanOptionRow> flags;
  // With all marks on, the marks go out at once and `flags` starts empty, so their own fields
  // cannot switch one off again. Otherwise they join the flags sorted and sent below.
  if (allMarks) {
    for (const BooleanOptionRow& row : kMarkRows) sAIActionManager->AIActionSetBoolean(block, row.actionKey, 1);
  } else {
    flags.assign(std::begin(kMarkRows), std::end(kMarkRows));
  }
  if (std::string failure = SetEnumActionParam(item, "pdfPrinterMarkType", MakeActionKey("pmtp"), kMarkTypes, "", 1, block);
      !failure.empty()) {
    return failure;
  }
  flags.push_back({"pdfMarksUseDocumentBleed", MakeActionKey("bdoc"), true});
  flags.push_back({"pdfBleedLink", MakeActionKey("blnk"), true});
  // Read here as well as sent through the flag row, because the value also decides the last step
  // below. Both defaults are true and must stay the same, or a missing field would send one
  // setting and act on the other.
  bool bleedLink = true;
  ReadField(item, "pdfBleedLink", &bleedLink);
  // Sorted by field name, not action key: pdfBleedLink, pdfColorBars, pdfMarksUseDocumentBleed,
  // pdfPageInfo, pdfRegMarks, pdfTrimMarks. The std::string makes this a comparison of the texts;
  // two bare char pointers would compare addresses.
  std::sort(flags.begin(), flags.end(),
            [](const BooleanOptionRow& a, const BooleanOptionRow& b) { return std::string(a.jsonKey) < b.jsonKey; });
  if (std::string failure = SetBooleanOptions(item, flags.data(), flags.size(), block); !failure.empty()) {
    return failure;
  }
  for (const RealRow& row : kDistances) {
    if (std::string failure = SetRealActionParam(item, row.jsonKey, row.actionKey, row.defaultValue, block);
        !failure.empty()) {
      return failure;
    }
  }
  // Linked bleeds send the left, bottom and right sides again with the top's value, so this must
  // follow the loop above. With pdfBleedTop 9 and pdfBleedLeft 3, the left side goes out first as
  // 3 and then as 9. A missing top counts as 0, the default it has in kDistances.
  if (bleedLink) {
    double top = 0;
    if (HasKey(item, "pdfBleedTop") && item.at("pdfBleedTop").is_number()) top = item.at("pdfBleedTop").get<double>();
    for (ActionKey side : {MakeActionKey("blft"), MakeActionKey("bbtm"), MakeActionKey("brht")}) {
      sAIActionManager->AIActionSetReal(block, side, top);
    }
  }
  return {};
}

// Passwords and, with a permissions password, the permissions. No failure
// here stops the writer.
void SendSecurity(const json& item, AIActionParamValueRef block) {
  std::string userPassword;
  std::string permissionsPassword;
  SetStringActionParam(item, "pdfUserPassword", MakeActionKey("usps"), "", block);
  ReadField(item, "pdfUserPassword", &userPassword);
  // The password text is sent first, then a flag telling whether there is one; the flag is sent as
  // 0 for an empty password too.
  sAIActionManager->AIActionSetBoolean(block, MakeActionKey("usrq"), userPassword.empty() ? 0 : 1);
  SetStringActionParam(item, "pdfPermissionsPassword", MakeActionKey("msps"), "", block);
  ReadField(item, "pdfPermissionsPassword", &permissionsPassword);
  sAIActionManager->AIActionSetBoolean(block, MakeActionKey("msrq"), permissionsPassword.empty() ? 0 : 1);
  // Without a permissions password the printing, changes and copying settings are left out of the
  // block altogether.
  if (permissionsPassword.empty()) return;

  // Matches the default 22 that SendPdfOptions passes for the compatibility. Change both together,
  // or an item without the field would get permission numbers from the wrong set.
  std::string compatibility = "Acrobat 7 (PDF 1.6)";
  ReadField(item, "pdfCompatibility", &compatibility);
  const bool acrobat4 = compatibility == kAcrobat4;
  const std::pair<const char*, const EnumTable*> permissions[] = {
      {"pdfPrintingPerm", acrobat4 ? &kPrintingAcrobat4 : &kPrinting},
      {"pdfChangesPerm", acrobat4 ? &kChangesAcrobat4 : &kChanges},
  };
  // Paired with `permissions` by index, so both arrays must keep the same order and length.
  const ActionKey permissionKeys[] = {MakeActionKey("pmpr"), MakeActionKey("pmch")};
  for (size_t i = 0; i < std::size(permissions); ++i) {
    std::string text;
    ReadField(item, permissions[i].first, &text);
    const auto row = permissions[i].second->find(text);
    // A text without a row in the chosen table sends nothing for that permission, and the loop
    // goes on to the next.
    if (row != permissions[i].second->end()) {
      sAIActionManager->AIActionSetEnumerated(block, permissionKeys[i], "", static_cast<ai_int32>(row->second));
    }
  }
  SetBooleanActionParam(item, "pdfEnableCopy", MakeActionKey("ebcp"), true, block);
}

// Fills the block in a fixed order, from the preset to the security settings. The first failure
// text returned by a checked step ends the sending and goes back to the caller; an empty text
// means success.
std::string SendPdfOptions(const json& item, AIActionParamValueRef block) {
  if (std::string failure = SetStringActionParam(item, "optionSet", MakeActionKey("opnm"), "[High Quality Print]", block);
      !failure.empty()) {
    return failure;
  }
  // The default 22 is "Acrobat 7 (PDF 1.6)" in kCompatibility.
  if (std::string failure = SetEnumActionParam(item, "pdfCompatibility", MakeActionKey("comp"), kCompatibility, "", 22, block);
      !failure.empty()) {
    return failure;
  }
  // Sent as 0 whatever the item holds; no field is read for it.
  sAIActionManager->AIActionSetBoolean(block, MakeActionKey("vpdf"), 0);
  if (std::string failure = SetBooleanOptions(item, kGeneralFlags, std::size(kGeneralFlags), block); !failure.empty()) {
    return failure;
  }
  for (const ImageKeys* images : {&kColorImages, &kGrayscaleImages}) {
    if (std::string failure = SendImageOptions(item, *images, block); !failure.empty()) return failure;
  }
  // Monochrome images have just a compression kind here, with no resampling, quality or tile
  // value, so they do not go through SendImageOptions.
  if (std::string failure =
          SetEnumActionParam(item, "pdfMonochromeImageCompressionKind", MakeActionKey("mknd"), kMonochrome, "", 0, block);
      !failure.empty()) {
    return failure;
  }
  SetBooleanActionParam(item, "pdfCompressArt", MakeActionKey("cart"), true, block);
  if (std::string failure = SendMarksAndBleeds(item, block); !failure.empty()) return failure;
  SetRealActionParam(item, "pdfSubsetFontsRatio", MakeActionKey("rato"), 100, block);
  SendSecurity(item, block);
  return {};
}

}  // namespace

// SaveACopy supplies the block, and the callback fills it from the item. The lambda holds `item`
// by reference, so it must not be kept beyond this call.
bool ExportPdf(const json& item, ai::FilePath file, std::string& error) {
  const SaveACopyFormat format{"PDF File Format", "pdf", false, false};
  return SaveACopy(file, format, [&](AIActionParamValueRef block) { return SendPdfOptions(item, block); }, error);
}
