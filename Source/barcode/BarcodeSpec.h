#pragma once
// What a "barcode" request encodes, and the step that configures zint and
// encodes it.
#include <map>
#include <optional>
#include <string>

#include <zint.h>

#include "core/JsonFields.h"

// zint's symbology numbers by the names a request gives.
using SymbologyTable = std::map<std::string, int>;
// QR Code error-correction letters to zint's option_1.
using EcLevelTable = std::map<char, int>;

const SymbologyTable& BarcodeSymbologies();
const EcLevelTable& BarcodeEcLevels();

constexpr int kQrCodeSymbology = 58;

struct BarcodeSpec {
  std::string format;
  std::string variant;
  std::string data;  // bytes to encode
  std::optional<char> ecLevel;
  std::optional<bool> addHRT;
  std::optional<bool> addQuietZones;
  bool gs1 = false;

  BarcodeSpec() = default;
  // Keys absent or of another type keep their defaults; always ok.
  BarcodeSpec(const json& request, bool& ok);
};

// Picks the symbology, sets the options and encodes with vector output;
// writes "format", "variant", "content" and zint's "warning" or "error".
// False without a symbol or when zint refused.
bool EncodeBarcode(const BarcodeSpec& spec, zint_symbol* symbol, json& reply);
