// "barcode": encode a text with zint and draw it as one grouped art, left
// where it was drawn or copied into each target art.
#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodePlacement.h"
#include "barcode/BarcodeSpec.h"
#include "barcode/ZintSymbol.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagSearch.h"

namespace {

// Encodes, draws and places; false at the first failing step. The reply
// holds whatever was written up to it.
bool RunBarcode(const json& request, bool dryRun, zint_symbol* symbol, json& reply) {
  bool ok = true;
  const BarcodeSpec spec(request, ok);
  if (!EncodeBarcode(spec, symbol, reply)) return false;
  if (dryRun) return true;

  std::string tagSearch;
  ReadField(request, "tagSearch", &tagSearch);
  const ArtList targets = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  const BarcodeOptions options(request, ok);
  BarcodeDrawing drawing;
  if (!DrawBarcode(options, symbol, drawing) || drawing.group == nullptr) return false;
  const BarcodePlacement placement(request, targets, options, ok);
  return PlaceBarcodeInstances(placement, drawing.group, reply);
}

}  // namespace

std::string TeskUtilsPlugin::Barcode(std::string payload) { return DumpReply(BarcodeReply(payload)); }

json TeskUtilsPlugin::BarcodeReply(const std::string& payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("Barcode", request);
  bool dryRun = false;
  ReadField(request, "dryRun", &dryRun);
  reply["dryRun"] = dryRun;

  ZintSymbolGuard symbol;
  if (!symbol) {
    reply["error"] = "Can't create symbol";
    return reply;
  }
  try {
    reply["OK"] = RunBarcode(request, dryRun, symbol.get(), reply);
  } catch (...) {
    reply["OK"] = false;
  }
  return reply;
}
