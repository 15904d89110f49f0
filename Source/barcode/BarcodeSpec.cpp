/*
 * Chooses a zint symbology from the request's names, sets the symbol's options and encodes the
 * data into zint's vector form. EncodeBarcode writes the request's values to the reply before
 * encoding, so they are there on failure too. The symbol carries zint's number only during the
 * encode call and the table's number afterwards, which the drawing code compares with
 * kQrCodeSymbology.
 */
#include "barcode/BarcodeSpec.h"

#include "barcode/ZintCompat.h"

namespace {

constexpr int kHeightPerRowMode = 0x40;
constexpr int kGs1Mode = 0x02;
// Two separate bits for yes and no: when the request doesn't say, neither is set and the choice
// stays with zint.
constexpr int kQuietZones = 0x800;
constexpr int kNoQuietZones = 0x1000;
// zint's results from this value on are errors, below it warnings.
constexpr int kFirstZintError = 5;

// The match is exact, capitals and spaces included: "QR Code" is found, "qr code" is not.
std::optional<int> LookUpSymbology(const std::string& name) {
  const SymbologyTable& table = BarcodeSymbologies();
  auto found = table.find(name);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace

const SymbologyTable& BarcodeSymbologies() {
  static const SymbologyTable table = {
      {"QR Code", 58},
      {"Code 128", 20},
      {"EAN-8", 10},
      {"EAN-13", 15},
      {"EAN/UPC", 13},
      {"UPC-A", 34},
      {"UPC-E", 37},
      {"ISBN", 69},
      {"Data Matrix", 71},
      {"PDF417", 55},
      {"Micro QR Code", 97},
      {"Aztec Code", 92},
      {"Aztec Rune", 128},
      {"Aztec", 92},
      {"Codabar", 18},
      {"Code 32", 129},
      {"Code 39 Extended", 9},
      {"Code 39 Standard", 8},
      {"Code 39", 8},
      {"Code 93", 25},
      {"Compact PDF417", 56},
      {"DataBar Expanded Stacked", 81},
      {"DataBar Expanded", 31},
      {"DataBar Limited", 30},
      {"DataBar Omni", 29},
      {"DataBar Stacked Omni", 80},
      {"DataBar Stacked", 79},
      {"DataBar", 29},
      {"DX Film Edge", 147},
      {"EAN-2", 11},
      {"EAN-5", 12},
      {"ITF-14", 89},
      {"ITF", 3},
      {"MicroPDF417", 84},
      {"Pharmazentralnummer", 52},
      {"rMQR Code", 145},
      {"rMQR", 145},
  };
  return table;
}

const EcLevelTable& BarcodeEcLevels() {
  static const EcLevelTable table = {{'L', 1}, {'M', 2}, {'Q', 3}, {'H', 4}};
  return table;
}

BarcodeSpec::BarcodeSpec(const json& request, bool& ok) {
  ReadField(request, "format", &format);
  ReadField(request, "variant", &variant);
  ReadField(request, "data", &data);
  std::string level;
  // One character exactly: "H" is taken, "High" is ignored. A letter outside the table, such as
  // "h", is stored but later finds no level.
  if (ReadField(request, "ecLevel", &level) && level.size() == 1) ecLevel = level[0];
  bool flag = false;
  if (ReadField(request, "addHRT", &flag)) addHRT = flag;
  if (ReadField(request, "addQuietZones", &flag)) addQuietZones = flag;
  gs1 = ReadField(request, "gs1", &flag) && flag;
  ok = true;
}

bool EncodeBarcode(const BarcodeSpec& spec, zint_symbol* symbol, json& reply) {
  if (symbol == nullptr) return false;
  // Or-ed in, so bits already set on the symbol survive.
  symbol->input_mode |= kHeightPerRowMode;
  if (spec.gs1) symbol->input_mode |= kGs1Mode;

  std::optional<int> symbology;
  // Tried from the most specific name to the least: the variant alone, "format variant", then the
  // format alone. "DataBar" with "Limited" finds nothing for "Limited", then gets 30 from "DataBar
  // Limited". If no name matches, the symbol keeps the symbology it came with.
  if (!spec.variant.empty()) symbology = LookUpSymbology(spec.variant);
  if (!symbology && !spec.format.empty() && !spec.variant.empty()) {
    symbology = LookUpSymbology(spec.format + " " + spec.variant);
  }
  if (!symbology && !spec.format.empty()) symbology = LookUpSymbology(spec.format);
  if (symbology) symbol->symbology = *symbology;

  reply["format"] = spec.format;
  reply["variant"] = spec.variant;
  reply["content"] = spec.data;

  // Micro QR and rMQR take other levels than the four letters: QR Code only.
  if (symbol->symbology == kQrCodeSymbology && spec.ecLevel) {
    auto level = BarcodeEcLevels().find(*spec.ecLevel);
    // A QR Code with level 'Q' gets option_1 = 3; an unknown letter leaves the option as it was.
    if (level != BarcodeEcLevels().end()) symbol->option_1 = level->second;
  }
  if (spec.addHRT) symbol->show_hrt = *spec.addHRT ? 1 : 0;
  if (spec.addQuietZones) symbol->output_options |= *spec.addQuietZones ? kQuietZones : kNoQuietZones;

  const ZintRequest mapped = MapToInstalledZint(symbol->symbology, spec.data);
  // A mapping error ends the step before zint is called, so the message comes from the mapping and
  // not from errtxt.
  if (!mapped.error.empty()) {
    reply["error"] = mapped.error;
    return false;
  }
  // The table's number stays the symbol's own (the QR steps read it); zint
  // sees its own.
  const int tableSymbology = symbol->symbology;
  symbol->symbology = mapped.symbology;
  // The byte length goes along, so data holding U+0000 is encoded whole.
  const int result = ZBarcode_Encode_and_Buffer_Vector(
      symbol, reinterpret_cast<const unsigned char*>(mapped.data.data()), static_cast<int>(mapped.data.size()), 0);
  // Put back before the result is examined, so the error return leaves the table's number in place
  // as well.
  symbol->symbology = tableSymbology;
  if (result >= kFirstZintError) {
    reply["error"] = std::string(symbol->errtxt);
    return false;
  }
  // Results 1 to 4 still count as encoded: the text is passed on as a warning and the barcode gets
  // drawn.
  if (result > 0) reply["warning"] = std::string(symbol->errtxt);
  return true;
}
