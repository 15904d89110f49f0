/*
 * Checks the value types of an export job's option keys against a table, so that a wrong type is
 * reported by key name before the export begins its work. CheckExportKeyTypes walks the table,
 * looks each key up in the job, lets HasType judge the value and builds the message with TypeName.
 * The check concerns types alone: ranges and permitted words are not tested, and keys without a
 * row pass unnoticed. It changes neither the job nor any shared state.
 */
#include "export/ExportKeyTypes.h"

#include <string_view>

#include "core/PayloadReaders.h"

namespace {

// The kinds of value a row can ask for. A new kind needs a case in both HasType and TypeName,
// whose fallbacks would otherwise refuse every value and leave the message without a type.
enum class KeyType {
  Boolean,
  Text,
  Number,
  Integer,  // a number or a boolean (1 or 0)
  TextArray,
};

// Pairs a key, spelled exactly as in the payload, with the type its value must have.
struct KeyTypeRow {
  std::string_view key;
  KeyType type;
};

// A key missing from a job is fine, so a row makes nothing mandatory. Keys such as "scale" and
// "triggerStandards" have no row and are not checked here. The order of the rows decides which of
// several wrong keys is reported.
constexpr KeyTypeRow kKeyTypes[] = {
    // Jobs, formats and artboards.
    {"formats", KeyType::TextArray},
    {"artboardRange", KeyType::Text},
    {"exportSelected", KeyType::Boolean},
    {"tagSearch", KeyType::Text},
    {"document", KeyType::Boolean},
    {"exportAsMultiPage", KeyType::Boolean},
    {"artboardNumberLength", KeyType::Number},
    // AI and EPS.
    {"aiVersion", KeyType::Text},
    {"aiTransparency", KeyType::Text},
    {"aiEmbedFonts", KeyType::Boolean},
    {"aiSubsetFontsRatio", KeyType::Integer},
    {"aiEmbedProfile", KeyType::Boolean},
    {"aiEmbedImages", KeyType::Boolean},
    {"aiPdfCompatible", KeyType::Boolean},
    {"aiUseCompression", KeyType::Boolean},
    {"aiSubsetFonts", KeyType::Boolean},
    {"epsVersion", KeyType::Text},
    {"epsPreview", KeyType::Text},
    {"epsTransparency", KeyType::Text},
    {"epsEmbedFonts", KeyType::Boolean},
    {"epsEmbedImages", KeyType::Boolean},
    {"epsThumbnails", KeyType::Boolean},
    {"epsAddCMYK", KeyType::Boolean},
    {"epsCompatibleGradients", KeyType::Boolean},
    // PDF.
    {"optionSet", KeyType::Text},
    {"pdfCompatibility", KeyType::Text},
    {"pdfPreserveIllustratorEditing", KeyType::Boolean},
    {"pdfThumbnails", KeyType::Boolean},
    {"pdfFastWebView", KeyType::Boolean},
    {"pdfLayers", KeyType::Boolean},
    {"pdfHyperlinks", KeyType::Boolean},
    {"pdfColorImageResampleKind", KeyType::Text},
    {"pdfColorImageResolution", KeyType::Integer},
    {"pdfColorImageResampleAbove", KeyType::Integer},
    {"pdfColorImageCompressionKind", KeyType::Text},
    {"pdfColorImageCompression", KeyType::Text},
    {"pdfColorImageTileKey", KeyType::Integer},
    {"pdfGrayscaleImageResampleKind", KeyType::Text},
    {"pdfGrayscaleImageResolution", KeyType::Integer},
    {"pdfGrayscaleImageResampleAbove", KeyType::Integer},
    {"pdfGrayscaleImageCompressionKind", KeyType::Text},
    {"pdfGrayscaleImageCompression", KeyType::Text},
    {"pdfGrayscaleImageTileKey", KeyType::Integer},
    {"pdfMonochromeImageCompressionKind", KeyType::Text},
    {"pdfCompressArt", KeyType::Boolean},
    {"pdfAllMarks", KeyType::Boolean},
    {"pdfTrimMarks", KeyType::Boolean},
    {"pdfRegMarks", KeyType::Boolean},
    {"pdfColorBars", KeyType::Boolean},
    {"pdfPageInfo", KeyType::Boolean},
    {"pdfPrinterMarkType", KeyType::Text},
    {"pdfMarksUseDocumentBleed", KeyType::Boolean},
    {"pdfBleedLink", KeyType::Boolean},
    {"pdfBleedBottom", KeyType::Number},
    {"pdfBleedLeft", KeyType::Number},
    {"pdfBleedRight", KeyType::Number},
    {"pdfBleedTop", KeyType::Number},
    {"pdfMarksOffset", KeyType::Number},
    {"pdfSubsetFontsRatio", KeyType::Number},
    {"pdfUserPassword", KeyType::Text},
    {"pdfPermissionsPassword", KeyType::Text},
    {"pdfPrintingPerm", KeyType::Text},
    {"pdfChangesPerm", KeyType::Text},
    {"pdfEnableCopy", KeyType::Boolean},
    // SVG.
    {"svgProfile", KeyType::Text},
    {"svgFontType", KeyType::Text},
    {"svgFontSubsetting", KeyType::Text},
    {"svgImageLocation", KeyType::Text},
    {"svgCssProperties", KeyType::Text},
    {"svgEncoding", KeyType::Text},
    {"svgTextPathElement", KeyType::Boolean},
    {"svgIncludeUnusedStyles", KeyType::Boolean},
    {"svgSlicing", KeyType::Boolean},
    {"keepXMP", KeyType::Boolean},
    {"svgResponsive", KeyType::Boolean},
    {"svgFewerTspans", KeyType::Boolean},
};

bool HasType(const nlohmann::json& value, KeyType type) {
  switch (type) {
    case KeyType::Boolean: return value.is_boolean();
    case KeyType::Text: return value.is_string();
    case KeyType::Number: return value.is_number();
    // Whole numbers are not enforced: 72.5 passes as well as 72 and true. Under Number a boolean
    // fails, because the JSON library does not count it as a number.
    case KeyType::Integer: return value.is_number() || value.is_boolean();
    case KeyType::TextArray:
      // An empty array passes, since there is no element to object to; one element that is not a
      // string fails the whole array.
      if (!value.is_array()) return false;
      for (const nlohmann::json& element : value) {
        if (!element.is_string()) return false;
      }
      return true;
  }
  return false;
}

// The phrase completes the sentence "... must be". Integer is described as a number, although
// booleans are accepted too.
constexpr const char* TypeName(KeyType type) {
  switch (type) {
    case KeyType::Boolean: return "a boolean";
    case KeyType::Text: return "a string";
    case KeyType::Number: return "a number";
    case KeyType::Integer: return "a number";
    case KeyType::TextArray: return "an array of strings";
  }
  return "";
}

}  // namespace

// Throws at the first wrong key in table order, not in the job's order. A job with "pdfLayers" set
// to the text "yes" gives the message "pdfLayers" must be a boolean, with the key in quotes.
void CheckExportKeyTypes(const nlohmann::json& job) {
  if (!job.is_object()) return;
  for (const KeyTypeRow& row : kKeyTypes) {
    const auto value = job.find(std::string(row.key));
    // A key set to null is present but has none of the types, so it is refused. A null inside a
    // "jobs" element does not get this far, because the merge in ReadExportJobs has already
    // removed that key.
    if (value != job.end() && !HasType(*value, row.type)) {
      throw PayloadError("\"" + std::string(row.key) + "\" must be " + TypeName(row.type));
    }
  }
}
